// Question pictures, one folder per track under the seed's images/ folder. Names come from
// the request, so only plain file names of a short, safe alphabet are looked up.
#include "http_error.h"
#include "routes.h"
#include "server.h"

#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>

namespace {
// 4 * 1024 * 1024 is 4194304 bytes. A file of exactly this size is still sent, since only larger
// ones are refused.
constexpr std::uintmax_t kMaxImageBytes = 4 * 1024 * 1024;

struct ImageFolder {
    const char* pattern;
    const char* folder;
};

// The route's pattern picks the folder, so the request supplies only the file name in group 1. A
// further track needs just a new row and a larger array size.
constexpr std::array<ImageFolder, 3> kFolders = {{
    {R"(/api/static/images/question/([^/]+))", "utme"},
    {R"(/api/waec/static/images/question/([^/]+))", "waec"},
    {R"(/api/putme/static/images/question/([^/]+))", "putme"},
}};

// A name is one path segment of [A-Za-z0-9._-], never "." or "..", never hidden.
bool isSafeName(const std::string& name) {
    // Compiled once, on first use. regex_match must cover the whole name and needs at least one
    // character, so front() is not reached for an empty name. The last test also refuses names
    // such as "a..b.png".
    static const std::regex allowed("[A-Za-z0-9._-]{1,128}");
    return std::regex_match(name, allowed) && name.front() != '.' &&
           name.find("..") == std::string::npos;
}

const char* contentTypeOf(const std::string& name) {
    // The last dot counts, so "a.b.png" is a PNG. The comparison is case-sensitive: "a.PNG"
    // matches nothing and yields nullptr, which sendImage answers with 404.
    const auto dot = name.rfind('.');
    const std::string_view extension =
        dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);
    if (extension == "png")
        return "image/png";
    if (extension == "svg")
        return "image/svg+xml";
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "gif")
        return "image/gif";
    if (extension == "webp")
        return "image/webp";
    return nullptr;
}

void sendImage(const std::filesystem::path& folder, const httplib::Request& request,
               httplib::Response& response) {
    const std::string name = request.matches[1].str();
    if (!isSafeName(name))
        throw HttpError(400, "Invalid image name");
    const char* contentType = contentTypeOf(name);
    const std::filesystem::path file = folder / name;
    std::error_code error;
    // The error_code overloads report a failure through `error` and do not throw, so a missing
    // file ends in the 404 here. A file type without a known content type gets the same answer.
    if (!contentType || !std::filesystem::is_regular_file(file, error))
        throw HttpError(404, "No such image");
    if (std::filesystem::file_size(file, error) > kMaxImageBytes || error)
        throw HttpError(404, "No such image");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file, so it is caught
    // here and not sent as an empty picture.
    if (!in.good() && !in.eof())
        throw HttpError(404, "No such image");
    response.status = 200;
    // Pictures of a question never change under the same name.
    response.set_header("Cache-Control", "public, max-age=86400");
    response.set_content(std::move(bytes), contentType);
}
} // namespace

void registerImageRoutes(Server& server, const std::filesystem::path& imagesDir) {
    for (const ImageFolder& entry : kFolders) {
        // Each handler copies its folder path, as this variable ends with the loop pass while the
        // handler stays registered.
        const std::filesystem::path folder = imagesDir / entry.folder;
        server.get(entry.pattern,
                   [folder](const httplib::Request& request, httplib::Response& response) {
                       sendImage(folder, request, response);
                   });
    }
}
