#pragma once

#include <QString>

namespace quorda::cli {

// Exit codes of quorda-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNoReply = 3;
// Ctrl+C (SIGINT) stopped the run; the shells' code for a command ended by SIGINT.
inline constexpr int kExitInterrupted = 130;

// Every refusal and failure outside a run's event loop ends here: the reason on standard
// error after "quorda-cli: ", and the exit code to end with (kExitUsage for a usage error).
int fail(const QString& text, int code = kExitFailure);
inline int usageError(const QString& text) {
    return fail(text, kExitUsage);
}
// A line on standard error that ends nothing (a notice, a warning).
void warn(const QString& text);

} // namespace quorda::cli
