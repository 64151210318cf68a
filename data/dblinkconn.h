// Database links: the connection text of a link and the link calls that carry an inner
// statement. The inner statement is itself a literal of the outer one, so its values, already
// quoted once with fsSqlQuote, are quoted again here as a whole:
//
//   inner = "select bedate from bein where mid = " + fsSqlQuote(gsMId);
//   sql   = "select * from " + fsDbLink(fsDbLinkConn(gsBLACKDBSERVERIP, "orvbe"), inner) +
//           " as t(bedate varchar(8))";
#pragma once

#include <QString>

// "hostaddr=<host> port=<DbLinkPort> dbname=<dbname> user=<DbLinkUser> password=<DbLinkPassword>"
// from the installation settings. A value holding a blank, a quote or a backslash is written
// as a quoted connection value, so no value can add a setting of its own.
QString fsDbLinkConn(const QString& host, const QString& dbname);

// "dblink('<conn>', '<inner>')" and "dblink_exec('<conn>', '<inner>')", both quoted.
QString fsDbLink(const QString& connText, const QString& innerSql);
QString fsDbLinkExec(const QString& connText, const QString& innerSql);
