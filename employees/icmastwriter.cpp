#include "icmastwriter.h"

#include "clientdataset.h"
#include "dataerror.h"
#include "icmastsavesql.h"
#include "imageserver.h"
#include "mainlinks.h"
#include "photosql.h"
#include "tableopen.h"

namespace {
const QString kProvider = QStringLiteral("dstpFind1");
}

TIcMastWriter::TIcMastWriter(TDSProviderConnection& conn, TClientDataSet& cdstSql) : m_conn(conn), m_sql(cdstSql) {}

void TIcMastWriter::exec(const QString& sql) { pExecSql(m_conn, kProvider, sql); }

bool TIcMastWriter::fbCardTakenElsewhere(const QString& hcode, const QString& swno, const QString& card,
                                         bool branchTakeOver) {
    m_sql.Close();
    m_sql.setRemoteServer(&m_conn);
    m_sql.setProviderName(kProvider);
    m_sql.setCommandText(fsCardHolderSql(hcode, swno, card, branchTakeOver));
    m_sql.Open();
    const bool taken = !m_sql.IsEmpty();
    m_sql.Close();
    return taken;
}

QString TIcMastWriter::pWrite(const TIcMastSave& s) {
    const TIcMastValues& v = s.values;
    TDiagMemo& memo = frmMainLinks().Memo1;
    if (!v.rfcard.isEmpty()) exec(fsFreeCardSql(s.mid, s.hcode, v.rfcard));
    if (!s.adding) {
        exec(fsUpdateInmastSql(s.mid, s.hcode, v, s.resigningNow));
        const QString insertWork = fsInsertInmastworkSql(s.mid, s.hcode, v);
        memo.setText(insertWork);
        try {
            exec(insertWork);
        } catch (const EOrvError& e) {
            // The option row exists already; the update below writes it.
            if (e.kind() != EOrvError::Server) throw;
        }
        const QString updateWork = fsUpdateInmastworkSql(s.mid, s.hcode, v, s.resigningNow);
        memo.setText(updateWork);
        exec(updateWork);
    } else {
        exec(fsInsertInmastSql(s.mid, s.hcode, v));
        const QString insertWork = fsInsertInmastworkSql(s.mid, s.hcode, v);
        memo.setText(insertWork);
        exec(insertWork);
    }

    if (s.tap && !s.tap->photo.isEmpty()) {
        exec(fsPhotoTakeOverSql(s.mid, s.hcode, v.swno, s.tap->photo));
        try {
            const QString server = fsImageServerIp(fsTapTimeText(s.tap->beintime).left(4));
            m_sql.Close();
            m_sql.setRemoteServer(&m_conn);
            m_sql.setProviderName(kProvider);
            m_sql.setCommandText(fsPersonTapSql(server, s.mid, s.hcode, *s.tap));
            m_sql.Open();
            m_sql.Close();
        } catch (const EOrvError& e) {
            return e.message();
        }
    } else if (s.photoEmpty) {
        exec(fsPhotoClearSql(s.mid, s.hcode, v.swno));
    }
    return QString();
}

void TIcMastWriter::pDelete(const QString& mid, const QString& hcode, const QString& swno) {
    exec(fsDeleteInmastSql(mid, hcode, swno));
    exec(fsDeleteInmastworkSql(mid, hcode, swno));
}
