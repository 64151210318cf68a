/*
 * Sets up the Korean user interface. fbInstallKoreanUi sets the default locale on each call and
 * loads Qt's Korean base translations once. TSelectOnMouseFocus is installed once as an
 * application-wide event filter. It selects a numeric line edit's whole text when a mouse click
 * focuses it, and fbNumericField decides which edits count.
 */
#include "koreanui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QTranslator>
#include <QValidator>

bool fbInstallKoreanUi() {
    // As a QPointer this reads null again if the translator is ever deleted, so a later call would
    // load anew.
    static QPointer<QTranslator> installed;
    // This runs before the early return, so the locale is applied on every call, even after the
    // translations are in place.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    if (installed) return true;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning() << "Qt's Korean translations not found in" << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

bool fbNumericField(const QWidget* w) {
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    if (!edit) return false;
    const QWidget* owner = edit->parentWidget();
    if (qobject_cast<const QSpinBox*>(owner) || qobject_cast<const QDoubleSpinBox*>(owner)) return true;
    const QValidator* v = edit->validator();
    if (!v) return false;
    // The validator is probed with one digit and one letter of each case. An edit counts as
    // numeric when the digit is not refused and both letters are.
    QString digit = QStringLiteral("1"), lower = QStringLiteral("a"), upper = QStringLiteral("A");
    int pos = 1;
    return v->validate(digit, pos) != QValidator::Invalid && v->validate(lower, pos) == QValidator::Invalid &&
           v->validate(upper, pos) == QValidator::Invalid;
}

TSelectOnMouseFocus::TSelectOnMouseFocus(QObject* parent) : QObject(parent) {}

void TSelectOnMouseFocus::install() {
    static QPointer<TSelectOnMouseFocus> filter;
    if (filter || !qApp) return;
    filter = new TSelectOnMouseFocus(qApp);
    qApp->installEventFilter(filter);
}

bool TSelectOnMouseFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // After the click itself, which would put the cursor where it landed.
        if (edit && fbNumericField(edit)) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}
