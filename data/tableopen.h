// Opening queries and running commands on a provider connection.
#pragma once

#include "clientdataset.h"
#include "providerconnection.h"

#include <QList>
#include <QVariant>

// Points a closed connection at a host and port and opens it. Does nothing when the
// connection is open. The parameter list becomes, in this order: the protocol, the context
// path, the transport entry, the driver unit, "port= " + lsport, and lsServerName as given
// (callers pass "HostName= " + host). A failure to connect raises EOrvError to the caller.
void pConnectServerPort(TSQLConnection& loConnection, const QString& lsServerName, const QString& lsport);

// Opens a query through a provider:
//   1. opens loConnection; an error here raises to the caller;
//   2. closes cdstOpen when open;
//   3. binds it to loConnection and lsProviderName; a non-empty lsSQL becomes its command text;
//   4. recreates its parameters from the four lists (callers pass empty ones);
//   5. opens it and returns true.
// Any error of steps 3 to 5 is swallowed: the dataset stays closed and the result is false,
// so reading a field of it afterwards raises the field-not-found error. lbTemp is not used.
bool fbTableOpen(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                 bool lbTemp, const QList<bool>& labParamValueSets, const QList<QVariant>& lavParamValues,
                 const QList<TFieldType>& laoParamTypes, const QList<QString>& lasParamNames, const QString& lsSQL);
// The same with the empty lists every caller passes.
bool fbTableOpen(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                 const QString& lsSQL);

// Opens a query as fbTableOpen does, but a failure raises EOrvError with the server's own text
// instead of leaving the dataset quietly closed: for the screens that report why a list is
// missing. The statement is sent once.
void pTableOpenOrRaise(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                       const QString& lsSQL);

// Runs a command (insert, update, delete, or "commit", which the server accepts and ignores:
// each call commits on its own) and returns the rows it changed. Opens the connection first;
// every error raises EOrvError with the server's text.
qint64 pExecSql(TDSProviderConnection& loConnection, const QString& lsProviderName, const QString& lsSQL);
