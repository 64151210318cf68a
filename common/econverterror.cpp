/*
 * Stores the message as QString and as UTF-8 for what().
 */
#include "econverterror.h"

EConvertError::EConvertError(const QString& message)
    : m_message(message), m_utf8(message.toStdString()) {}
