#include "link/ReplyRules.h"

#include "link/Frame.h"

#include <array>

namespace quorda::link {

namespace {

using namespace echo;

// Row order does not matter between families, because replyRule() searches for the exact family
// before it tries the Any rows.
constexpr std::array kRules{
    ReplyRule{LinkFamily::Any, RequestType::KindProbe, kPositive | kAddress, kPositive | kAddress},
    ReplyRule{LinkFamily::Any, RequestType::ByteRead, kPositive | kAddress, kPositive | kAddress},
    ReplyRule{LinkFamily::Any, RequestType::ByteWrite, kPositive | kAddress | kData,
              kPositive | kAddress | kData},
    ReplyRule{LinkFamily::Tracker, RequestType::ByteRead, kPositive | kAddress,
              kPositive | kAddress | kOperation},
    ReplyRule{LinkFamily::Tracker, RequestType::ByteWrite, kPositive | kData,
              kPositive | kData | kOperation | kAddress},
    ReplyRule{LinkFamily::Tracker, RequestType::BlockWrite, kPositive,
              kPositive | kOperation | kAddress | kData},
};

// A request no row covers (a block write outside the trackers) is answered by nothing short of
// the full echo.
constexpr ReplyRule kStrictest{LinkFamily::Any, RequestType::ByteWrite,
                               kPositive | kOperation | kAddress | kData,
                               kPositive | kOperation | kAddress | kData};

std::uint8_t echoes(const std::uint8_t* request, const std::uint8_t* reply) {
    std::uint8_t found = 0;
    if (reply[0] == kPositiveReply)
        found |= kPositive;
    if (reply[1] == request[1])
        found |= kOperation;
    if (reply[2] == request[2])
        found |= kAddress;
    if (reply[3] == request[3])
        found |= kData;
    return found;
}

} // namespace

// The Device family has no rows of its own and so ends up with the Any rows. The returned
// reference stays valid, as it refers to constant static data.
const ReplyRule& replyRule(LinkFamily family, RequestType request) {
    for (const ReplyRule& rule : kRules) {
        if (rule.family == family && rule.request == request)
            return rule;
    }
    for (const ReplyRule& rule : kRules) {
        if (rule.family == LinkFamily::Any && rule.request == request)
            return rule;
    }
    return kStrictest;
}

ReplyVerdict judgeReply(const ReplyRule& rule, const std::uint8_t* request,
                        const std::uint8_t* reply) {
    // Example: a tracker byte write answered with only the AB mark and the data byte matching
    // finds 0x09. That meets the required 0x09 but not the naming 0x0F, so the verdict is Unnamed.
    const std::uint8_t found = echoes(request, reply);
    if ((found & rule.required) != rule.required)
        return ReplyVerdict::NotAnswer;
    return (found & rule.naming) == rule.naming ? ReplyVerdict::Named : ReplyVerdict::Unnamed;
}

} // namespace quorda::link
