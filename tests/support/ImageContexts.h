#pragma once

#include "config/ImageCodec.h"

#include <QString>

// The context a test encodes and decodes a kind's image in: the edition's built-in presets and
// no company text.
inline quorda::config::ImageContext contextOf(int kind) {
    quorda::config::ImageContext context;
    context.deviceKind = kind;
    return context;
}

// The same with the company text "VLNK", as the modules of the send and safe-write tests store it.
inline quorda::config::ImageContext companyContextOf(int kind) {
    quorda::config::ImageContext context = contextOf(kind);
    context.company = QStringLiteral("VLNK");
    return context;
}
