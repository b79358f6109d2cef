#include "letterform/export/truetype/PostTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

Bytes postTable(const PostFields& f) {
    return fieldBytes(f);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
