/*
 * Builds and fills one record panel of the daily photo screen: the name, three photo boxes, four
 * time fields and four commands in a single row. showCard copies a TPicCmtCard into those controls
 * and falls back to a drawn placeholder for a photo that is hidden, empty or cannot be shown. It
 * shows each half's commands only when that half has a device time. The buttons only emit
 * changeClicked or deleteClicked with the panel's index and the half, leaving the work to whoever
 * listens.
 */
#include "tpiccmtpanel.h"

#include "imageediting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize kPhoto(100, 120); // four records fit a small display

// A fixed size with scaled contents makes every photo fill the 100x120 box, whatever its own size.
QLabel* photoBox(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(kPhoto);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setScaledContents(true);
    return l;
}

QWidget* captioned(const QString& caption, QLabel* box, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* c = new QLabel(caption, w);
    c->setAlignment(Qt::AlignCenter);
    v->addWidget(c);
    v->addWidget(box);
    return w;
}

// Clearing first drops the previous record's picture. The placeholder is used when the photo is
// not to be shown, is empty, or pImageEditing returns false.
void showPhoto(QLabel* box, const QByteArray& blob, bool shown) {
    box->clear();
    if (!shown || blob.isEmpty() || !pImageEditing(blob, box)) box->setPixmap(foNoPhotoPixmap(kPhoto));
}

// An invalid time, including the default of an empty card, shows as an empty text.
QString timeText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("MM-dd HH:mm:ss")) : QString();
}

} // namespace

// Draws a circle above an upper half-disc, scaled to the size; e.g. for 100x120 the circle has
// radius 16 and sits at (50,48).
QPixmap foNoPhotoPixmap(const QSize& size) {
    QPixmap pm(size);
    pm.fill(QColor(0xee, 0xee, 0xee));
    QPainter p(&pm);
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    const int w = size.width(), h = size.height();
    p.drawEllipse(QPoint(w / 2, h * 2 / 5), w / 6, w / 6);
    p.drawPie(QRect(w / 5, h * 3 / 5, w * 3 / 5, h * 4 / 5), 0, 180 * 16);
    return pm;
}

// The object name counts from 1 (pnlRecord1 for index 0), while the signals carry the 0-based
// index given here.
TPicCmtPanel::TPicCmtPanel(int index, QWidget* parent) : QFrame(parent), m_index(index) {
    setObjectName(QStringLiteral("pnlRecord%1").arg(index + 1));
    setFrameShape(QFrame::StyledPanel);

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setMinimumWidth(90);
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    imgPhoto = photoBox(QStringLiteral("imgPhoto"), this);
    imgIn = photoBox(QStringLiteral("imgIn"), this);
    imgOut = photoBox(QStringLiteral("imgOut"), this);

    auto* times = new QGridLayout;
    times->setVerticalSpacing(4);
    auto addTime = [&](int row, const QString& caption, QLabel*& value, const QString& name) {
        value = new QLabel(this);
        value->setObjectName(name);
        value->setMinimumWidth(110);
        value->setFixedHeight(24);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        times->addWidget(new QLabel(caption, this), row, 0);
        times->addWidget(value, row, 1);
    };
    addTime(0, QStringLiteral("출근시간"), lblInTime, QStringLiteral("lblInTime"));
    addTime(1, QStringLiteral("출근시간(정정)"), lblInTimeW, QStringLiteral("lblInTimeW"));
    addTime(2, QStringLiteral("퇴근시간"), lblOutTime, QStringLiteral("lblOutTime"));
    addTime(3, QStringLiteral("퇴근시간(정정)"), lblOutTimeW, QStringLiteral("lblOutTimeW"));

    auto button = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // A record without one half keeps the other half's commands in place.
        QSizePolicy keep = b->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
        return b;
    };
    btnInChange = button(QStringLiteral("출근 변경 Click"), QStringLiteral("btnInChange"));
    btnInDelete = button(QStringLiteral("출근 삭제 Click"), QStringLiteral("btnInDelete"));
    btnOutChange = button(QStringLiteral("퇴근 변경 Click"), QStringLiteral("btnOutChange"));
    btnOutDelete = button(QStringLiteral("퇴근 삭제 Click"), QStringLiteral("btnOutDelete"));
    auto* buttons = new QGridLayout;
    // One column: the record fits the width of a small display.
    buttons->addWidget(btnInChange, 0, 0);
    buttons->addWidget(btnInDelete, 1, 0);
    buttons->addWidget(btnOutChange, 2, 0);
    buttons->addWidget(btnOutDelete, 3, 0);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(lblName);
    row->addWidget(captioned(QStringLiteral("직원관리 등록 사진"), imgPhoto, this));
    row->addWidget(captioned(QStringLiteral("출근사진"), imgIn, this));
    row->addWidget(captioned(QStringLiteral("퇴근사진"), imgOut, this));
    row->addLayout(times);
    row->addLayout(buttons);
    row->addStretch();

    // The bool tells the listener the half: true for check-in, false for check-out.
    connect(btnInChange, &QPushButton::clicked, this, [this] { emit changeClicked(m_index, true); });
    connect(btnOutChange, &QPushButton::clicked, this, [this] { emit changeClicked(m_index, false); });
    connect(btnInDelete, &QPushButton::clicked, this, [this] { emit deleteClicked(m_index, true); });
    connect(btnOutDelete, &QPushButton::clicked, this, [this] { emit deleteClicked(m_index, false); });
    // The panel starts empty and disabled until a record is shown.
    showCard(nullptr);
}

void TPicCmtPanel::showCard(const TPicCmtCard* c) {
    const TPicCmtCard empty;
    // An empty card stands in for nullptr, so a single path clears every control; only the name
    // checks c itself, and a shown name begins with a space.
    const TPicCmtCard& r = c ? *c : empty;
    lblName->setText(c ? QLatin1Char(' ') + r.inname : QString());
    // The registered photo is shown only when inpicchk is "1" or "M"; any other value, empty
    // included, gives the placeholder.
    const bool registered = r.inpicchk == QLatin1String("1") || r.inpicchk == QLatin1String("M");
    showPhoto(imgPhoto, r.inpic, registered);
    showPhoto(imgIn, r.ininpic, true);
    showPhoto(imgOut, r.inoutpic, true);
    lblInTime->setText(timeText(r.inintime));
    lblInTimeW->setText(timeText(r.inintimew));
    lblOutTime->setText(timeText(r.inouttime));
    lblOutTimeW->setText(timeText(r.inouttimew));
    // A half without a device time hides its change and delete buttons, which keep their space
    // because of retainSizeWhenHidden.
    btnInChange->setVisible(r.inintime.isValid());
    btnInDelete->setVisible(r.inintime.isValid());
    btnOutChange->setVisible(r.inouttime.isValid());
    btnOutDelete->setVisible(r.inouttime.isValid());
    // Disabling the frame for nullptr disables all its child controls with it.
    setEnabled(c != nullptr);
}
