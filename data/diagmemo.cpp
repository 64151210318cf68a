/*
 * Replaces each password's SQL-quoted literal, as typed and trimmed, with a masked literal; empty
 * forms are skipped.
 */
#include "diagmemo.h"

#include "sqlquote.h"
#include "text.h"

void TDiagMemo::setTextHiding(const QString& text, std::initializer_list<QString> passwords) {
    QString shown = text;
    for (const QString& pw : passwords)
        for (const QString& form : {pw, fsTrim(pw)})
            if (!form.isEmpty()) shown.replace(fsSqlQuote(form), QStringLiteral("'********'"));
    setText(shown);
}
