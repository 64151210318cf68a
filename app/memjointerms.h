// The texts the sign-up shows for agreement: service terms, privacy policy and member-service
// terms. The operator replaces them with the business's own wording.
#pragma once

#include <QString>

namespace MemJoinTerms {

QString fsServiceTerms();
QString fsPrivacyPolicy();
QString fsMemberTerms();

} // namespace MemJoinTerms
