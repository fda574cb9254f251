/*
 * Maps each LinkFailure to a one-sentence user text, to a reason line that is empty on success,
 * and to whether the unit's reply came back. Each function is a switch with no shared state, and a
 * value outside the enumerators falls to a generic failure text or to false.
 */
#include "LinkFailure.h"

// Every enumerator has its own sentence. The switch has no default, so a value cast from outside
// the enumeration drops through to the generic text after it.
const char* LinkFailureText(LinkFailure failure)
{
    switch (failure) {
    case LinkFailure::None:
        return "The exchange with the unit succeeded.";
    case LinkFailure::NotOpen:
        return "The port to the unit is not open.";
    case LinkFailure::LineLost:
        return "The line to the unit is gone (the adapter was unplugged or its port closed).";
    case LinkFailure::Timeout:
        return "The unit did not answer in time.";
    case LinkFailure::NoMatch:
        return "The unit answered, but not to this request.";
    case LinkFailure::Undecodable:
        return "The unit's compressed reply could not be decoded.";
    case LinkFailure::RequestTooLarge:
        return "The request was too large to send.";
    case LinkFailure::WriteFailed:
        return "The request could not be written to the port.";
    case LinkFailure::BadArgument:
        return "The request was not sent: a value in it is out of range.";
    case LinkFailure::Refused:
        return "The unit refused the request.";
    case LinkFailure::BadReply:
        return "The unit's reply was not understood.";
    case LinkFailure::OtherUnit:
        return "Another unit is on the port, not the one this window shows; nothing was sent to it.";
    case LinkFailure::NotIdentified:
        return "The unit on the port has not been identified again since the line was silent or lost; nothing was "
               "sent to it.";
    case LinkFailure::ReplyLost:
        return "A reply from the unit was lost, and the unit on the port has not been identified again since; "
               "nothing was sent to it.";
    case LinkFailure::AttachChanged:
        return "The line to the unit was lost or silent after the command was given; nothing was sent to it.";
    case LinkFailure::OtherUnitAfterGiven:
        return "Another unit answered on the port after the command was given; nothing was sent to it.";
    case LinkFailure::Interrupted:
        return "The line to the unit was interrupted while the command was under way: the command may or may not "
               "have reached the unit, and nothing more was sent to it.";
    case LinkFailure::Unconfirmed:
        return "The unit did not answer the command in time: the command may or may not have reached it.";
    }
    // Reached only by a value that matches no case, for example LinkFailure(99).
    return "The exchange with the unit failed.";
}

std::string LinkFailureReason(LinkFailure failure)
{
    // None gives an empty string rather than the success sentence, so a caller appending this
    // under its message adds nothing; Timeout yields "The unit did not answer in time."
    return failure == LinkFailure::None ? std::string() : LinkFailureText(failure);
}

bool ReplyCame(LinkFailure failure)
{
    // True only for outcomes where the unit answered, even when that answer was refused, not
    // understood or undecodable; every gate, send and wait failure counts as no reply.
    switch (failure) {
    case LinkFailure::None:
    case LinkFailure::Undecodable:
    case LinkFailure::Refused:
    case LinkFailure::BadReply:
        return true;
    case LinkFailure::NotOpen:
    case LinkFailure::LineLost:
    case LinkFailure::Timeout:
    // The frames that came answered other requests (late replies, or the
    // line's echo of our own): this one went unanswered.
    case LinkFailure::NoMatch:
    case LinkFailure::RequestTooLarge:
    case LinkFailure::WriteFailed:
    case LinkFailure::BadArgument:
    case LinkFailure::OtherUnit:
    case LinkFailure::NotIdentified:
    case LinkFailure::ReplyLost:
    case LinkFailure::AttachChanged:
    case LinkFailure::OtherUnitAfterGiven:
    case LinkFailure::Interrupted:
    case LinkFailure::Unconfirmed:
        return false;
    }
    // A value that matches no case counts as no reply.
    return false;
}
