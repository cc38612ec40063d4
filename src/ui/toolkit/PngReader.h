#pragma once

namespace kb {

// Hands the image files named ".png" to Qt's own PNG reader at once. Left to find a file's
// format, Qt's image reader first asks every installed image format plugin (gif, ico, jpeg...)
// whether it reads the file, which loads them all; a plugin that claims the file's suffix is
// asked alone. The program's pictures, icons and style sheet images are PNG, so with this
// installed they load no image format plugin. A ".png" file that is no PNG goes the usual way.
// Call once, before the first picture is read (UI thread).
void installPngReader();

}  // namespace kb
