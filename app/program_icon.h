// The program's icon: a certificate sheet with a red seal, drawn at every size the desktop
// asks for. resources/va0602.svg is the same picture for the desktop menu.
#pragma once

#include <QIcon>

namespace app {

QIcon programIcon();

}  // namespace app
