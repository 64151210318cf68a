#include "icmastwriter.h"

#include "clientdataset.h"
#include "dataerror.h"
#include "icmastsavesql.h"
#include "imageserver.h"
#include "mainlinks.h"
#include "photosql.h"
#include "tableopen.h"

#include <QStringList>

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
    // Every write of the member database goes as one text, which the server runs as one
    // transaction: a refused statement leaves the card, the employee, its option row and its
    // photo as they were, never freed but not given, or a master without its option row.
    QStringList writes;
    if (!v.rfcard.isEmpty()) writes << fsFreeCardSql(s.mid, s.hcode, v.rfcard);
    if (!s.adding) {
        writes << fsUpdateInmastSql(s.mid, s.hcode, v, s.resigningNow)
               << fsInsertMissingInmastworkSql(s.mid, s.hcode, v)
               << fsUpdateInmastworkSql(s.mid, s.hcode, v, s.resigningNow);
    } else {
        writes << fsInsertInmastSql(s.mid, s.hcode, v) << fsInsertInmastworkSql(s.mid, s.hcode, v);
    }
    const bool takeOver = s.tap && !s.tap->photo.isEmpty();
    if (takeOver) writes << fsPhotoTakeOverSql(s.mid, s.hcode, v.swno, s.tap->photo);
    else if (s.photoEmpty) writes << fsPhotoClearSql(s.mid, s.hcode, v.swno);
    const QString sql = writes.join(QStringLiteral(";\n"));
    frmMainLinks().Memo1.setText(sql);
    exec(sql);

    // The tap becomes a record in the image database, over its own link: its failure is told,
    // the employee stays saved.
    if (takeOver) {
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
    }
    return QString();
}

void TIcMastWriter::pDelete(const QString& mid, const QString& hcode, const QString& swno) {
    exec(fsDeleteInmastSql(mid, hcode, swno) + QStringLiteral(";\n") + fsDeleteInmastworkSql(mid, hcode, swno));
}
