// The data module created once per run at login (pRunDM(dmBase1, "dmBase1")). Creating it
// runs pPrgInit, which fixes the server date gsDate and makes the working folders.
#pragma once

#include "clientdataset.h"
#include "datamodule.h"

class TdmBase1 : public TDataModule {
    Q_OBJECT
public:
    TdmBase1();
    ~TdmBase1() override;

    // On sckiTotal with the provider "dstpServerDate", which takes no SQL text.
    TClientDataSet cdstServerDate{nullptr, QStringLiteral("cdstServerDate")};
};

extern TdmBase1* dmBase1;

// The member server's date as YYYYMMDD and time as "hh:nn" (24-hour). Every call asks the
// server; an unreachable server raises EOrvError.
QString fsServerDate();
QString fsServerTime();

// gsPath: for the main program "orvantik", the folder "orvantik" under the user's application
// data; for any other program a folder "orvantik-<program>" under the temporary location, so
// test and tool runs stay out of the user's folder. gsDate := fsServerDate(). Then gsPath,
// gsPath/exe and gsPath/REPORT are made where missing.
void pPrgInit();
