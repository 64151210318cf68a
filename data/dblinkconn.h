// Database links: the name a link reaches another database by, and the link calls that carry an
// inner statement. The inner statement is itself a literal of the outer one, so its values,
// already quoted once with fsSqlQuote, are quoted again here as a whole:
//
//   inner = "select bedate from bein where mid = " + fsSqlQuote(gsMId);
//   sql   = "select * from " + fsDbLink(fsDbLinkConn(gsBLACKDBSERVERIP, "orvbe"), inner) +
//           " as t(bedate varchar(8))";
#pragma once

#include <QString>

// The foreign server the databases define for (host, dbname): "orvlink_<dbname>_<host>", lower
// case, every character of the host but [a-z0-9] written as '_' (orvlink_orvbe_127_0_0_1).
// dblink takes it where it takes a connection text; the login and its password live in the
// database as the member role's user mapping, so no client holds one.
QString fsDbLinkConn(const QString& host, const QString& dbname);

// "dblink('<conn>', '<inner>')" and "dblink_exec('<conn>', '<inner>')", both quoted.
QString fsDbLink(const QString& connText, const QString& innerSql);
QString fsDbLinkExec(const QString& connText, const QString& innerSql);
