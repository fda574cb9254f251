#pragma once

// The request channel's reply waits, in milliseconds. An exchange waits
// replyMs unless a caller raised the wait around a slow command; a
// configuration commit waits commitMs, since the unit writes its memory
// before it answers. The defaults are the units' own; a test against a
// silent unit shortens them so that each unanswered request costs little.
struct LinkTimeouts {
    int replyMs = 250;
    int commitMs = 10000;
};
