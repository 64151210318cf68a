/*
 * Points connections at a server and opens provider-backed datasets on them. pConnectServerPort
 * fills the parameter list before Open. fbTableOpen and pTableOpenOrRaise share pBindAndOpen and
 * differ only in whether a failure becomes false or is rethrown. pExecSql hands a command straight
 * to the connection's Execute.
 */
#include "tableopen.h"

#include "dataerror.h"

void pConnectServerPort(TSQLConnection& loConnection, const QString& lsServerName, const QString& lsport) {
    if (loConnection.Connected()) return;
    // The whole list is replaced. lsServerName goes last, and ParamValue returns the first match.
    loConnection.Params() = QStringList{
        QStringLiteral("CommunicationProtocol= http"),
        QStringLiteral("DatasnapContext= datasnap/"),
        QStringLiteral("DriverAssemblyLoader= orvantik-http"), // our JSON transport stands in for the driver
        QStringLiteral("DriverUnit= DBXDataSnap"),
        QStringLiteral("port= ") + lsport,
        lsServerName,
    };
    loConnection.Open();
}

namespace {

// Steps 2 to 5 of fbTableOpen; errors go to the caller.
void pBindAndOpen(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                  const QList<bool>& labParamValueSets, const QList<QVariant>& lavParamValues,
                  const QList<TFieldType>& laoParamTypes, const QList<QString>& lasParamNames, const QString& lsSQL) {
    cdstOpen.Close();
    cdstOpen.setRemoteServer(&loConnection);
    cdstOpen.setProviderName(lsProviderName);
    if (!lsSQL.isEmpty()) cdstOpen.setCommandText(lsSQL);
    QVector<TParam>& params = cdstOpen.Params();
    // Old parameters are cleared, so a reused dataset carries none from its last query.
    params.clear();
    for (int i = 0; i < laoParamTypes.size(); ++i) {
        TParam p;
        p.type = laoParamTypes[i];
        p.name = lasParamNames.value(i);
        // A parameter whose flag is false or missing stays unbound. value(i) yields defaults when
        // a list is shorter than the type list.
        if (labParamValueSets.value(i)) {
            p.value = lavParamValues.value(i).toString();
            p.bound = true;
        }
        params << p;
    }
    cdstOpen.Open();
}

} // namespace

bool fbTableOpen(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                 bool /*lbTemp*/, const QList<bool>& labParamValueSets, const QList<QVariant>& lavParamValues,
                 const QList<TFieldType>& laoParamTypes, const QList<QString>& lasParamNames, const QString& lsSQL) {
    // This sits outside the try block, so a connection failure propagates instead of returning
    // false.
    loConnection.Open();
    cdstOpen.Close();
    try {
        pBindAndOpen(loConnection, cdstOpen, lsProviderName, labParamValueSets, lavParamValues, laoParamTypes,
                     lasParamNames, lsSQL);
        return true;
    } catch (const std::exception&) {
        cdstOpen.Close();
        return false;
    }
}

bool fbTableOpen(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                 const QString& lsSQL) {
    return fbTableOpen(loConnection, cdstOpen, lsProviderName, false, {}, {}, {}, {}, lsSQL);
}

void pTableOpenOrRaise(TDSProviderConnection& loConnection, TClientDataSet& cdstOpen, const QString& lsProviderName,
                       const QString& lsSQL) {
    loConnection.Open();
    try {
        pBindAndOpen(loConnection, cdstOpen, lsProviderName, {}, {}, {}, {}, lsSQL);
    } catch (...) {
        cdstOpen.Close();
        // The original exception is rethrown unchanged after the dataset is closed.
        throw;
    }
}

qint64 pExecSql(TDSProviderConnection& loConnection, const QString& lsProviderName, const QString& lsSQL) {
    return loConnection.Execute(lsProviderName, lsSQL);
}
