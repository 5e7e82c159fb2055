// The desktop side of the code page 932 codec: the C library's iconv.
#include "core/text/sjis_codec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace korvale {

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; an unconvertible or cut-off sequence gives
    // `replacement` and the conversion goes on after `skip(input)` bytes.
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    template <typename Skip>
    std::string run(std::string_view input, std::string_view replacement, Skip skip) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // a fresh start for each text
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* o = buffer;
            std::size_t oLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<std::size_t>(o - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                out.append(replacement);
                const std::size_t n = std::min(inLeft, skip(std::string_view(in, inLeft)));
                in += n;
                inLeft -= n;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

} // namespace

bool Cp932ConversionAvailable() {
    return Converter("UTF-8", "CP932").usable() && Converter("CP932", "UTF-8").usable();
}

// One converter per direction and thread, opened on first use: the species
// list alone converts hundreds of names at start-up.
std::string Utf8FromCp932(std::string_view cp932) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.run(cp932, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
}

std::string Cp932FromUtf8(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.run(utf8, "?", Utf8SequenceLength);
}

} // namespace korvale
