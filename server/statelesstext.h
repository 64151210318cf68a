// Whether a client's statement text provably leaves no session state behind, so that the
// session need not be reset after it (a reset is a round trip to the database, as much work
// there as a small lookup). A proof, not a guess: false for anything it cannot show harmless.
//
// A text passes when it is read by a real lexer (comments, quoted strings and identifiers,
// dollar quotes) and
//  - every statement starts with SELECT, WITH or VALUES and no word anywhere is INTO, INSERT,
//    UPDATE, DELETE or MERGE: each statement is then a plain query, which creates, sets and
//    keeps nothing by itself (SELECT ... INTO and data-changing WITH are out);
//  - every name followed by "(" is a function of a fixed list of built-ins that read only
//    their arguments, the rows or the clock (count, coalesce, to_char, ...), a type's size
//    (numeric(22,2)), or a keyword that takes parentheses (in, exists, cast...). A plain query
//    changes the session only through a function it calls: set_config, advisory locks,
//    dblink, a function of the client's own or one that runs dynamic SQL are all unlisted.
// What else runs under a query (operators, casts, type input, views, row-security policies)
// is PostgreSQL's built-ins and the database's own schema, which changes no session state.
#pragma once

#include <string_view>

bool leavesNoSessionState(std::string_view sql);
