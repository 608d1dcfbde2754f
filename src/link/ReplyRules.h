#pragma once

#include <cstdint>

namespace quorda::link {

// Which short reply answers which request: one table for every device link.
//
// A six-byte reply answers a request when it carries the echoes the table requires; each echo
// compares one reply byte with the request frame's byte at the same place:
//
//   Positive   byte 0 is 0xAB (anything else is a refusal, never an answer)
//   Operation  byte 1 echoes the operation
//   Address    byte 2 echoes the address low byte (a block write: its page)
//   Data       byte 3 echoes the data byte (a block write: its offset)
//
//   family   request     required                    naming (beyond required)
//   any      KindProbe   Positive Address            -
//   any      ByteRead    Positive Address            -
//   any      ByteWrite   Positive Address Data       -
//   Tracker  ByteRead    Positive Address            Operation
//   Tracker  ByteWrite   Positive Data               Operation Address
//   Tracker  BlockWrite  Positive                    Operation Address Data
//
// A reply with the required echoes but not the naming ones answers only when no reply to
// another request can still be on its way (the trackers' answers are not always complete, so
// the link decides by what it still owes: see TrackerLink). The module's byte reads and writes
// (whole images, status, the ring, the version) are judged by the same rows through
// answersByteRead/answersByteWrite; only replies of another shape (the kind-100 block
// acknowledgement, the restart and modem-mode marks, upload blocks) are judged in their states.
enum class LinkFamily { Any, Device, Tracker };
enum class RequestType { KindProbe, ByteRead, ByteWrite, BlockWrite };

namespace echo {
inline constexpr std::uint8_t kPositive = 0x01;
inline constexpr std::uint8_t kOperation = 0x02;
inline constexpr std::uint8_t kAddress = 0x04;
inline constexpr std::uint8_t kData = 0x08;
} // namespace echo

struct ReplyRule {
    LinkFamily family;
    RequestType request;
    std::uint8_t required; // echo bits without which a reply answers nothing
    std::uint8_t naming;   // echo bits that name the request beyond doubt (required included)
};

enum class ReplyVerdict {
    NotAnswer, // refused, or a reply to something else
    Unnamed,   // answers, but could also be a late copy of another answer
    Named,     // answers this request beyond doubt
};

// The rule for a request of a family; a family without its own row uses the Any row.
const ReplyRule& replyRule(LinkFamily family, RequestType request);

// Judges a checked six-byte reply against the first four bytes of the request it may answer.
ReplyVerdict judgeReply(const ReplyRule& rule, const std::uint8_t* request,
                        const std::uint8_t* reply);
inline bool answers(const ReplyRule& rule, const std::uint8_t* request, const std::uint8_t* reply) {
    return judgeReply(rule, request, reply) != ReplyVerdict::NotAnswer;
}

} // namespace quorda::link
