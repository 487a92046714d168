#pragma once

// The 28 project pictures. Each is read from its file in the resources folder
// at its first use and kept; a missing or unreadable file gives an empty
// picture, without a message, and is looked for again at the next use.

#include <QPixmap>

QPixmap eyeS000();
QPixmap eyeS090();
QPixmap eyeS120();
QPixmap eyeS150();
QPixmap eyeS180();
QPixmap eyeS210();
QPixmap eyeS240();
QPixmap eyeS270();
QPixmap eyeS300();
QPixmap eyeS330();
QPixmap eyeP000180();
QPixmap eyeP030210();
QPixmap eyeP060240();
QPixmap eyeP090270();
QPixmap eyeP120300();
QPixmap eyeP150330();
QPixmap eyeRight();
QPixmap eyeLeft();
QPixmap eyeRightSelect();
QPixmap eyeLeftSelect();
QPixmap Cancel1();
QPixmap ArrowRight();
QPixmap ProcessAccept();
QPixmap print_64();
QPixmap documentimport();
QPixmap fondoCabecera2();
QPixmap fondo1();
QPixmap logo();

// The picture of that name (one of the 28), or an empty one for another name.
QPixmap pictureByName(const QString& name);

namespace shell {
// Tests only: how many times picture files were read from disk.
int pictureReadCount();
}
