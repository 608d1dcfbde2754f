/*
 * Cuts whole frames out of a byte stream; the rest stays in pending, so the call can be repeated
 * until it returns an empty frame.
 */
#include "sim/SimDevice.h"

#include "link/Frame.h"

namespace quorda::sim {

QByteArray takeFrame(QByteArray& pending, const std::function<int(std::uint8_t)>& lengthOf) {
    while (pending.size() >= link::kShortFrameSize) {
        const auto* head = reinterpret_cast<const std::uint8_t*>(pending.constData());
        if (!link::isValidShortFrame(head)) {
            pending.remove(0, 1); // out of step: look for the next frame start
            continue;
        }
        const int length = lengthOf(head[1]);
        // The incomplete frame stays in pending until more bytes arrive.
        if (pending.size() < length)
            return {};
        const QByteArray frame = pending.left(length);
        pending.remove(0, length);
        return frame;
    }
    return {};
}

} // namespace quorda::sim
