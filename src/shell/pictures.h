#pragma once

// The 28 project pictures. Each is read from its file in the resources folder
// at its first use and kept; a missing or unreadable file gives an empty
// picture, without a message, and is looked for again at the next use.

#include <QPixmap>
#include <span>

// Every project picture with the file it is read from: X(name, file). The
// accessors, the lookup by name and the tests walk this one list.
#define CORVANE_PROJECT_PICTURES(X) \
    X(eyeS000, "eyeS000.jpg") \
    X(eyeS090, "eyeS090.jpg") \
    X(eyeS120, "eyeS120.jpg") \
    X(eyeS150, "eyeS150.jpg") \
    X(eyeS180, "eyeS180.jpg") \
    X(eyeS210, "eyeS210.jpg") \
    X(eyeS240, "eyeS240.jpg") \
    X(eyeS270, "eyeS270.jpg") \
    X(eyeS300, "eyeS300.jpg") \
    X(eyeS330, "eyeS330.jpg") \
    X(eyeP000180, "eyeP000180.jpg") \
    X(eyeP030210, "eyeP030210.jpg") \
    X(eyeP060240, "eyeP060240.jpg") \
    X(eyeP090270, "eyeP090270.jpg") \
    X(eyeP120300, "eyeP120300.jpg") \
    X(eyeP150330, "eyeP150330.jpg") \
    X(eyeRight, "eyeRight.jpg") \
    X(eyeLeft, "eyeLeft.jpg") \
    X(eyeRightSelect, "eyeRightSelect.jpg") \
    X(eyeLeftSelect, "eyeLeftSelect.jpg") \
    X(Cancel1, "Cancel.gif") \
    X(ArrowRight, "1284586922_Arrow-Right.gif") \
    X(ProcessAccept, "1284588699_Process-Accept.gif") \
    X(print_64, "1284674345_print_64.gif") \
    X(documentimport, "1326931485_document-import.gif") \
    X(fondoCabecera2, "fondoCabecera.jpg") \
    X(fondo1, "fondo.jpg") \
    X(logo, "logo.gif")

#define CORVANE_DECLARE_PICTURE(name, file) QPixmap name();
CORVANE_PROJECT_PICTURES(CORVANE_DECLARE_PICTURE)
#undef CORVANE_DECLARE_PICTURE

// The picture of that name (one of the 28), or an empty one for another name.
QPixmap pictureByName(const QString& name);

namespace shell {
using Picture = QPixmap (*)();
// Starts decoding the files of these pictures on worker threads, so that the
// window being built finds them ready at their first use. Nothing changes
// but the moment of reading: a file that is missing or not a picture then is
// looked for again at that first use.
void readPicturesAhead(std::span<const Picture> pictures);
} // namespace shell

namespace shell {
// Tests only: how many times picture files were read from disk.
int pictureReadCount();
} // namespace shell
