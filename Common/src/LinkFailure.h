#pragma once

#include <string>

// Why an exchange with a unit failed, as far as the layer that saw it can
// tell; LinkFailureText words each one for the user in one short sentence.
// The request channel tells the first group, the request objects above it
// the second, and the monitors the last.
enum class LinkFailure {
    None,
    // Told by the request channel.
    NotOpen,         // the port is closed or was never opened
    LineLost,        // the device went away: end of file, I/O error, hang-up
    Timeout,         // nothing came back within the reply wait
    NoMatch,         // frames came, but none answered this request
    Undecodable,     // a compressed reply did not decode
    RequestTooLarge, // the request did not fit one frame; nothing was sent
    WriteFailed,     // the request frame could not be written to the port
    // Told by the request objects.
    BadArgument, // a value was refused before anything was sent
    Refused,     // the unit answered with a status other than success
    BadReply,    // the reply was too short, too long or its fields out of bounds
    // Told by the gate of a monitor's channel (UnitGate): nothing was sent.
    OtherUnit,           // another unit answers on the port
    NotIdentified,       // the line was silent or lost, and who answers has not been checked yet
    ReplyLost,           // a reply was lost, and who answers has not been checked yet
    AttachChanged,       // the line was lost or silent after the command was given
    OtherUnitAfterGiven, // another unit answered on the port after the command was given
    // Told by a window command.
    Interrupted, // a try went unanswered, and the later ones were held back
    Unconfirmed, // its last try went out and was not answered
};

const char* LinkFailureText(LinkFailure failure);

// The line under a failure's message that says why: LinkFailureText, or
// nothing for None, so a message never claims a success as its reason.
std::string LinkFailureReason(LinkFailure failure);

// Whether the unit's reply to the request came back: a refusal, a reply not
// understood or one that did not decode is the unit answering; a time-out,
// a line that is gone and a request that never went out are not.
bool ReplyCame(LinkFailure failure);
