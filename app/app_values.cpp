#include "app/app_values.h"

namespace kovra {

QString VersionText;
QString AppTitle;

}  // namespace kovra
