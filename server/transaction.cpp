#include "transaction.h"

const char* closingStatement(const PgConnection& c, const PgOutcome& out, bool failed) {
    if (out.broken) return nullptr;
    const auto status = c.transactionStatus();
    if (failed && status != PQTRANS_IDLE) return "rollback";
    // The text opened a transaction and left it open: the client relies on its change being
    // stored once the call returns.
    if (!failed && status == PQTRANS_INTRANS) return "commit";
    return nullptr;
}
