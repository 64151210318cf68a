/*
 * Builds the exception, keeping a UTF-8 copy of the message for what().
 */
#include "dataerror.h"

EOrvError::EOrvError(const QString& message, Kind kind, int httpStatus, const QString& sqlState)
    : m_message(message), m_utf8(message.toStdString()), m_kind(kind), m_status(httpStatus),
      m_sqlState(sqlState) {}
