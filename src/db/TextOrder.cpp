#include "db/TextOrder.h"

#include <algorithm>

namespace oe {

int CompareColumnText(QStringView a, QStringView b)
{
    // SQLite's NOCASE and citext under the C collation fold A to Z only and
    // compare what remains byte by byte in UTF-8, which is code point order.
    const auto key = [](char16_t c) -> char16_t {
        if (c >= u'A' && c <= u'Z')
            return char16_t(c + (u'a' - u'A'));
        // UTF-16 puts U+E000..U+FFFF after the surrogates of the code
        // points above them; code point order puts them before.
        if (c >= 0xD800)
            return char16_t(c >= 0xE000 ? c - 0x800 : c + 0x2000);
        return c;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = key(a[i].unicode()), y = key(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace oe
