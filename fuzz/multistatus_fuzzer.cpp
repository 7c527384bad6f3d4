// The multistatus reader on arbitrary bytes: no crash, hang or leak, and an answer either way: a
// result, or a refusal that says why.

#include "syncnet/Multistatus.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<Multistatus> parsed = parseMultistatus(body, &error);
    if (parsed.has_value() == !error.isEmpty()) {
        std::fprintf(stderr, "multistatus_fuzzer: a result with an error, or neither\n");
        std::abort();
    }
    if (parsed) {
        for (const DavResponse &response : parsed->responses) {
            if (response.status != 0 && (response.status < 100 || response.status > 599)) {
                std::fprintf(stderr, "multistatus_fuzzer: a status outside 100 to 599\n");
                std::abort();
            }
        }
    }
    return 0;
}
