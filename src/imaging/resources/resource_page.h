// The resource pictures as the resource page (docs/resources.md) shows them;
// mq-resources writes these pictures and the tests compare the page with them.
#pragma once

#include "imaging/resources/catalogue.h"

namespace mq::resources {

// A 24-bit picture as it is. A brush with alpha is shown twice side by side,
// four pixels apart: laid over a light chequerboard of 6-pixel squares, and
// its alpha alone as grey.
Bitmap PagePicture(const ResourceEntry& entry);

}  // namespace mq::resources
