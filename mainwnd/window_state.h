// Process-wide values of the windows that the main window and several pages share. All of them
// live on the user-interface thread only; no worker thread reads them.
#pragma once

#include <cstdint>

#include "link/model_facts.h"

namespace kovra {

// The model selected in the model combo box; set by every model change and at every connect.
extern ModelKind activeModel;
// The model the Parameter Settings page was last set up for.
extern ModelKind paramModel;
// The saved model at start-up; the Pulse Monitor page sets itself up with it.
extern ModelKind startupModel;
// The tab shown while no link is open: 3 (Pulse Monitor) or 4 (Parameter Settings).
extern int32_t offlineTab;
// 1 while the Motor Control page's Operation button is on.
extern int32_t operationOn;

}  // namespace kovra
