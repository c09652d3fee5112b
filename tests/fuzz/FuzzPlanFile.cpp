// The plan reader of both games: any bytes are read or refused; what was
// read is written and read again into the same document of the same game.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "document/KestrunDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kestrun;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CKestrunDoc doc;
    if (!doc.Deserialize(bytes)) {
        return 0;
    }
    const std::string written = doc.Serialize();
    CKestrunDoc again;
    FUZZ_CHECK(again.Deserialize(written));
    FUZZ_CHECK(again.Game() == doc.Game());
    FUZZ_CHECK(again.Serialize() == written);
    return 0;
}
