// Recognises the driver's parameter replies on the receive thread and fills the shared reply
// slot (paramReadValue, then paramReplyStatus) that the waiting transaction polls.
#pragma once

#include "link/byte_reader.h"

namespace kovra {

// Called right after a "$" was read. Reads the rest of the reply and sets paramReplyStatus to
// OK, NG or malformed; a reply that is not recognised as "$00W17" or "$00R" sets nothing, so
// the waiting exchange runs into its time-out.
void parseParamReply(ByteReader& reader);

}  // namespace kovra
