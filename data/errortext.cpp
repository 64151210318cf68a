/*
 * Maps an exception to a sentence for the user. It tests, in order, whether the exception is an
 * EOrvError, then a connection failure, a known SQLSTATE prefix, a known HTTP status, and finally
 * the error's kind. fsErrorText adds the exception's own trimmed message after that sentence.
 */
#include "errortext.h"

#include "dataerror.h"

#include <stdexcept>

namespace {

// A full five-character state must come before its class: "23505" matches its own entry, while
// "23503" falls through to "23".
struct TSqlStateSentence {
    const char* prefix; // a full SQLSTATE or its class (two characters)
    const char* sentence;
};

// The states a person can cause by typing or meet by timing; the first match wins.
const TSqlStateSentence kSqlStates[] = {
    {"22001", "입력한 내용이 너무 깁니다. 길이를 줄여 다시 입력하세요."},
    {"22003", "입력한 숫자가 너무 큽니다."},
    {"22007", "날짜 또는 시간이 올바르지 않습니다."},
    {"22008", "날짜 또는 시간이 올바르지 않습니다."},
    {"22P02", "입력한 값의 형식이 올바르지 않습니다."},
    {"22", "입력한 값이 올바르지 않습니다."},
    {"23505", "같은 자료가 이미 있습니다."},
    {"23502", "꼭 입력해야 할 항목이 비어 있습니다."},
    {"23", "다른 자료와 맞지 않아 저장할 수 없습니다."},
    {"40", "다른 작업과 겹쳐 처리하지 못했습니다. 다시 시도하세요."},
    {"57014", "작업 시간이 너무 길어 취소되었습니다."},
    {"08", "데이터베이스에 연결할 수 없습니다. 잠시 후 다시 시도하세요."},
    {"57P", "데이터베이스에 연결할 수 없습니다. 잠시 후 다시 시도하세요."},
    {"42501", "이 작업을 할 권한이 없습니다."},
};

} // namespace

QString fsErrorSentence(const std::exception& e) {
    const auto* orv = dynamic_cast<const EOrvError*>(&e);
    if (!orv) {
        // Standard parse and range errors count as a bad value.
        if (dynamic_cast<const std::invalid_argument*>(&e) || dynamic_cast<const std::out_of_range*>(&e))
            return QStringLiteral("입력한 값이 올바르지 않습니다. 확인한 후 다시 시도하세요.");
        return QStringLiteral("작업을 처리하지 못했습니다.");
    }
    if (orv->kind() == EOrvError::Connection)
        return QStringLiteral("서버와 연결할 수 없습니다. 네트워크를 확인한 후 다시 시도하세요.");
    for (const TSqlStateSentence& s : kSqlStates)
        if (orv->sqlState().startsWith(QLatin1String(s.prefix))) return QString::fromUtf8(s.sentence);
    switch (orv->httpStatus()) {
    case 401: return QStringLiteral("로그인이 만료되었습니다. 다시 로그인하세요.");
    case 413: return QStringLiteral("보내거나 받을 자료가 너무 많습니다.");
    case 503: return QStringLiteral("데이터베이스에 연결할 수 없습니다. 잠시 후 다시 시도하세요.");
    default: break;
    }
    if (orv->kind() == EOrvError::FieldNotFound || orv->kind() == EOrvError::General)
        return QStringLiteral("입력한 값이 올바르지 않습니다. 확인한 후 다시 시도하세요.");
    return QStringLiteral("작업을 처리하지 못했습니다.");
}

QString fsErrorText(const std::exception& e) {
    const QString sentence = fsErrorSentence(e);
    const QString detail = QString::fromUtf8(e.what()).trimmed();
    // The detail is dropped when what() is empty or only repeats the sentence.
    if (detail.isEmpty() || detail == sentence) return sentence;
    // Two carriage returns separate the sentence from the detail.
    return sentence + QStringLiteral("\r\r") + detail;
}
