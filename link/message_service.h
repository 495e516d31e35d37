// How code off the user-interface thread shows a message: it posts the string id and goes on.
// The application shows the box on its own thread; the poster never waits for the answer, so no
// stop sequence can deadlock on an open box.
#pragma once

namespace kovra {

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void postMessage(int stringId) = 0;
};

}  // namespace kovra
