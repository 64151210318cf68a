// What screens reach through the main window: the two server connections, their general
// datasets and the diagnostic memo. One instance per process, created on first use.
//
//   SQLConnection1 / sckiTotal (TServerMethods2)  the member's application server
//   SQLConnection2 / sckiBase  (TServerMethods1)  the central server
//   cdstSql on sckiTotal, cdstSqlbase on sckiBase
//
// Both connections are opened on demand: a screen may close them after its work and the next
// operation through them reopens them with the host and port last set.
#pragma once

#include "clientdataset.h"
#include "diagmemo.h"
#include "mainnotifier.h"
#include "providerconnection.h"
#include "sqlconnection.h"

class TMainLinks {
public:
    TMainLinks();
    TMainLinks(const TMainLinks&) = delete;
    TMainLinks& operator=(const TMainLinks&) = delete;

    TSQLConnection SQLConnection1{QStringLiteral("SQLConnection1")};
    TSQLConnection SQLConnection2{QStringLiteral("SQLConnection2")};
    TDSProviderConnection sckiTotal{QStringLiteral("sckiTotal"), QStringLiteral("TServerMethods2"), &SQLConnection1};
    TDSProviderConnection sckiBase{QStringLiteral("sckiBase"), QStringLiteral("TServerMethods1"), &SQLConnection2};
    TClientDataSet cdstSql{nullptr, QStringLiteral("cdstSql")};
    TClientDataSet cdstSqlbase{nullptr, QStringLiteral("cdstSqlbase")};
    TDiagMemo Memo1;
    TMainNotifier notifier;
};

TMainLinks& frmMainLinks();
