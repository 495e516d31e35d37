#include "shell/app_values.h"

namespace kovra {

QString VersionText;
QString AppTitle;

}  // namespace kovra
