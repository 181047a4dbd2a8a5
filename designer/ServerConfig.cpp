// Decoding of the configuration page's answers.
#include "designer/ServerConfig.h"

#include "designer/Upubfuntion.h"

#include "platform/text/Encoding.h"


namespace designer {

namespace {

// The decoded codes are the page's 8-bit (GBK) text.
std::string Decode(const std::string& answer)
{
    // If the bytes do not convert from GBK, they are returned as they were decoded.
    const std::string bytes = DecodeReversedHex(answer);
    const platform::text::Converted utf8 = platform::text::GbkToUtf8(bytes);
    return utf8.ok() ? utf8.text : bytes;
}

}  // namespace

bool ApplyServerConfiguration(const std::optional<std::string>& ftpData, const std::optional<std::string>& hostData,
                              ServerSettings& settings)
{
    bool read = false;
    if (ftpData) {
        try {
            // Decoding finishes before a setting is touched. An answer with only a base leaves the
            // earlier password in place.
            const StringList parts = SplitText(Decode(*ftpData), "!");
            if (!parts.empty())
                settings.DownloadBaseUrl = parts[0];
            if (parts.size() > 1)
                settings.PackagePassword = parts[1];
            read = true;
        } catch (const EConvertError&) {
            read = false;
        }
    }
    // A missing and an undecodable answer both end here: the base is emptied, while the password
    // keeps its value.
    if (!read)
        settings.DownloadBaseUrl.clear();
    if (hostData) {
        try {
            // A throw comes before the assignment, so the old host stays. The result reports on
            // the download answer alone.
            settings.ServiceHostName = Trim(Decode(*hostData));
        } catch (const EConvertError&) {
        }
    }
    return read;
}

}  // namespace designer
