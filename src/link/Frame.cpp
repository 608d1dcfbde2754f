/*
 * Builds the frames sent to the module and judges its replies, keeping no state between calls. The
 * builders all start from makeFrame(), which supplies the six-byte header with its check; longer
 * frames append their data to that. Short replies are judged in two stages: checkShortFrame()
 * tests that the bytes agree with each other, then the answer functions test that they belong to
 * the given request. The second stage does not repeat the first, so a caller needs both.
 */
#include "link/Frame.h"

#include "link/ReplyRules.h"

#include <QString>

namespace quorda::link {

QByteArray makeFrame(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    // Reading address 254 gives 00 00 FE 00: the sum 254 less 1 is 253, so byte 5 is FD and byte 4
    // is 255 - 253 = 02.
    const std::uint8_t check = frameCheck(b0, b1, b2, b3);
    QByteArray frame(kShortFrameSize, '\0');
    frame[0] = static_cast<char>(b0);
    frame[1] = static_cast<char>(b1);
    frame[2] = static_cast<char>(b2);
    frame[3] = static_cast<char>(b3);
    frame[4] = static_cast<char>(255 - check);
    frame[5] = static_cast<char>(check);
    return frame;
}

// The address is split around the operation byte: 1000 is 0x03E8, so byte 0 is 03 and byte 2 is
// E8.
QByteArray makeReadFrame(int address, std::uint8_t operation) {
    return makeFrame(static_cast<std::uint8_t>((address >> 8) & 0xFF), operation,
                     static_cast<std::uint8_t>(address & 0xFF), 0);
}

QByteArray makeWriteFrame(int address, std::uint8_t value) {
    return makeFrame(static_cast<std::uint8_t>((address >> 8) & 0xFF), op::kWriteByte,
                     static_cast<std::uint8_t>(address & 0xFF), value);
}

QByteArray makeBlockReadFrame(int block) {
    return makeFrame(0, op::kReadBlock, static_cast<std::uint8_t>(block), 0);
}

// data32 must point to 32 readable bytes. The last byte sums only those, as the header has its own
// check: 6 + 32 + 1 = 39 bytes.
QByteArray makeBlockWriteFrame(int block, const std::uint8_t* data32) {
    QByteArray frame = makeFrame(0, op::kWriteBlock, static_cast<std::uint8_t>(block), 0);
    frame.append(reinterpret_cast<const char*>(data32), kBlockDataSize);
    frame.append(static_cast<char>(byteSum(data32, kBlockDataSize)));
    return frame;
}

QByteArray makeClockFrame(const QDateTime& now, int moduleSoftwareVersion) {
    QByteArray frame = makeFrame(0, op::kSetClock, 0, 0);
    // Version 27 still gets the fixed digits and 28 the real date; both are six characters, so the
    // frame stays 6 + 6 + 6 = 18 bytes.
    const QByteArray date = moduleSoftwareVersion < 28
                                ? QByteArrayLiteral("111111")
                                : now.date().toString(QStringLiteral("yyMMdd")).toLatin1();
    frame.append(date);
    frame.append(now.time().toString(QStringLiteral("HHmmss")).toLatin1());
    return frame;
}

ShortFrameCheck checkShortFrame(const std::uint8_t* data) {
    const std::uint8_t check = frameCheck(data[0], data[1], data[2], data[3]);
    // Byte 5 is tested first, so a frame with both check bytes wrong reports BadCheck.
    if (data[5] != check)
        return ShortFrameCheck::BadCheck;
    if (data[4] != static_cast<std::uint8_t>(255 - check))
        return ShortFrameCheck::BadComplement;
    return ShortFrameCheck::Valid;
}

bool isValidShortFrame(const QByteArray& frame) {
    // The size test comes first because the pointer overload reads six bytes without knowing the
    // length.
    return frame.size() == kShortFrameSize &&
           isValidShortFrame(reinterpret_cast<const std::uint8_t*>(frame.constData()));
}

bool answersByteRead(const std::uint8_t* reply, int address) {
    // The request is rebuilt from the address so that the shared rule can compare it with the
    // reply byte by byte.
    const QByteArray request = makeReadFrame(address);
    return answers(replyRule(LinkFamily::Any, RequestType::ByteRead),
                   reinterpret_cast<const std::uint8_t*>(request.constData()), reply);
}

bool answersByteWrite(const std::uint8_t* reply, int address, std::uint8_t data) {
    const QByteArray request = makeWriteFrame(address, data);
    return answers(replyRule(LinkFamily::Any, RequestType::ByteWrite),
                   reinterpret_cast<const std::uint8_t*>(request.constData()), reply);
}

bool answersBlockWrite(const std::uint8_t* reply, int block) {
    const auto b = static_cast<std::uint8_t>(block);
    return reply[0] == kPositiveReply && reply[1] == b && reply[2] == b;
}

int probeAnswerKind(const std::uint8_t* reply) {
    // A kind is one byte, 0..255, so -1 cannot be mistaken for one.
    const QByteArray request = makeReadFrame(kKindAddressForProbe);
    return answers(replyRule(LinkFamily::Any, RequestType::KindProbe),
                   reinterpret_cast<const std::uint8_t*>(request.constData()), reply)
               ? reply[3]
               : -1;
}

std::uint8_t byteSum(const std::uint8_t* data, int count) {
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += data[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}

bool isValidBlockReply(const std::uint8_t* data, int count, int block) {
    // The count is tested first, so bytes 2 and 38 are read only when all 39 are there.
    return count == kBlockReplySize && data[2] == static_cast<std::uint8_t>(block) &&
           byteSum(data + 6, kBlockDataSize) == data[38];
}

bool isValidRecordReply(const std::uint8_t* data, int count) {
    return count == kRecordReplySize && byteSum(data, 64) == data[64];
}

QString toHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

} // namespace quorda::link
