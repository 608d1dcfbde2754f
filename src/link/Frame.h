#pragma once

#include <QByteArray>
#include <QDateTime>
#include <array>
#include <cstdint>

namespace quorda::link {

// Six-byte command and reply frames:
//   0 address high | 1 operation | 2 address low | 3 data | 4 255 - check | 5 check
// with check = (b0 + b1 + b2 + b3 - 1) mod 256. Positive replies carry 0xAB in byte 0.
namespace op {
inline constexpr std::uint8_t kReadByte = 0x00;
inline constexpr std::uint8_t kWriteByte = 0x01;
inline constexpr std::uint8_t kReadStatusByte = 0x02;
inline constexpr std::uint8_t kReadLogRecord = 0x08;
inline constexpr std::uint8_t kReadBlock = 0x40;
inline constexpr std::uint8_t kWriteBlock = 0x80;
inline constexpr std::uint8_t kStartUpload = 0xFA;
inline constexpr std::uint8_t kMonitor = 0xFB;
inline constexpr std::uint8_t kSetClock = 0xFC;
inline constexpr std::uint8_t kModemPassThrough = 0xFD;
inline constexpr std::uint8_t kRestart = 0xFF;
} // namespace op

inline constexpr std::uint8_t kPositiveReply = 0xAB;
inline constexpr int kShortFrameSize = 6;
inline constexpr int kBlockDataSize = 32;
inline constexpr int kBlockWriteFrameSize = 39;
inline constexpr int kBlockReplySize = 39;
inline constexpr int kRecordReplySize = 65;
inline constexpr int kClockFrameSize = 18;
inline constexpr int kKindAddressForProbe = 255;

constexpr std::uint8_t frameCheck(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                  std::uint8_t b3) {
    return static_cast<std::uint8_t>((b0 + b1 + b2 + b3 - 1) & 0xFF);
}

QByteArray makeFrame(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
QByteArray makeReadFrame(int address, std::uint8_t operation = op::kReadByte);
QByteArray makeWriteFrame(int address, std::uint8_t value);

// 00 40 b 00 with its check: the read of block b (0..255) of the kind-100 block area.
QByteArray makeBlockReadFrame(int block);
// Header 00 80 b 00 with its check, the 32 data bytes and their sum mod 256.
QByteArray makeBlockWriteFrame(int block, const std::uint8_t* data32);

// Header 00 FC 00 00, then YYMMDD and hhmmss as ASCII digits. Modules below version 28
// take the date digits "111111"; the time is always real.
QByteArray makeClockFrame(const QDateTime& now, int moduleSoftwareVersion);

enum class ShortFrameCheck { Valid, BadCheck, BadComplement };
// Checks the first six bytes of data (which must hold at least six).
ShortFrameCheck checkShortFrame(const std::uint8_t* data);
inline bool isValidShortFrame(const std::uint8_t* data) {
    return checkShortFrame(data) == ShortFrameCheck::Valid;
}
bool isValidShortFrame(const QByteArray& frame);

// Whether a checked six-byte reply answers the byte read of `address`: positive (0xAB in
// byte 0) and the asked address low byte echoed in byte 2. Every byte read, the detection
// probe's read of the kind byte included, is judged by this one rule.
bool answersByteRead(const std::uint8_t* reply, int address);
// Whether a checked six-byte reply answers the byte write of `data` to `address`: positive,
// the address low byte and the written byte echoed.
bool answersByteWrite(const std::uint8_t* reply, int address, std::uint8_t data);
// Whether a reply answers the write of block b: positive, b echoed in bytes 1 and 2.
bool answersBlockWrite(const std::uint8_t* reply, int block);
// The kind a checked reply names when it answers the detection probe (the read of address
// 255); -1 when it answers something else (negative, another address, a stale reply).
int probeAnswerKind(const std::uint8_t* reply);

std::uint8_t byteSum(const std::uint8_t* data, int count);

// 39-byte block reply: byte 2 echoes the block, bytes 6..37 data, byte 38 their sum.
bool isValidBlockReply(const std::uint8_t* data, int count, int block);
// 65-byte reply: bytes 0..63 data, byte 64 their sum mod 256.
bool isValidRecordReply(const std::uint8_t* data, int count);

QString toHex(const QByteArray& bytes);

} // namespace quorda::link
