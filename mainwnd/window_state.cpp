/*
 * Shared window state: all three models start as kModelRx11, the offline tab as Parameter Settings
 * (4).
 */
#include "mainwnd/window_state.h"

namespace kovra {

ModelKind activeModel = kModelRx11;
ModelKind paramModel = kModelRx11;
ModelKind startupModel = kModelRx11;
int32_t offlineTab = 4;
int32_t operationOn = 0;

}  // namespace kovra
