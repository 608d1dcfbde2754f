/*
 * Supplies the access-point name and server that ImageContext uses by default.
 */
#include "config/GprsPresets.h"

namespace quorda::config {

GprsPresets GprsPresets::builtIn() {
    return {QStringLiteral("datanet.quorda"), QStringLiteral("gprs.quorda.hu")};
}

} // namespace quorda::config
