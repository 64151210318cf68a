// The one way a value enters SQL text: as a string literal with its single quotes doubled.
//
// Text that travels inside a database link is an inner statement, itself written as a literal
// of the outer statement; build the inner statement with fsSqlQuote for its values, then pass the
// whole inner statement through fsSqlQuote once more. Every quote of a value is then doubled twice,
// as the link's two levels need:
//
//   inner = "select * from bein where mid = " + fsSqlQuote(mid)        // mid = 'O''NEIL'
//   sql   = "select * from dblink(" + fsSqlQuote(conn) + ", " + fsSqlQuote(inner) + ") as t(...)"
//
// Connections run with standard_conforming_strings on, so a backslash is an ordinary character.
#pragma once

#include <QString>

QString fsSqlQuote(const QString& value);
