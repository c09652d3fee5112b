#include "cli/MarkSheetPdf.h"

#include <dlfcn.h>

#include "cli/CommandOutput.h"
#include "cli/MarkSheetPdfModule.h"
#include "core/file/ProgramFiles.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// The module stays loaded for the rest of the process: Qt's application
// and plugins are not made to be unloaded.
std::expected<WriteMarkSheetPdfFunction, std::string> LoadModule()
{
    // Code is loaded only from beside the program itself, never from a
    // folder a guess would give, such as the current one.
    const auto folder = ProgramFolder();
    const auto module = folder ? FindProgramFile(*folder, kMarkSheetPdfModulePath) : std::nullopt;
    if (!module) {
        return std::unexpected(std::string("PDF出力のモジュールがプログラムのそばにありません。\n") +
                               kMarkSheetPdfModulePath);
    }
    void* library = dlopen(module->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::unexpected(std::string("PDF出力のモジュールを読み込めません。\n") + dlerror());
    }
    const auto write = reinterpret_cast<WriteMarkSheetPdfFunction>(dlsym(library, kWriteMarkSheetPdfSymbol));
    if (write == nullptr) {
        return std::unexpected(std::string("PDF出力のモジュールに ") + kWriteMarkSheetPdfSymbol +
                               " がありません。");
    }
    return write;
}

} // namespace

std::expected<void, std::string>
WriteMarkSheetPdf(const std::string& path, const std::vector<MarkSheetPage>& pages, const IndexFont& font)
{
    const auto write = LoadModule();
    if (!write) {
        return std::unexpected(write.error());
    }
    if (!(*write)(path.c_str(), pages.data(), pages.size(), &font)) {
        return Failure(Sjis("エラーが発生しました。"));
    }
    return {};
}

} // namespace kestrun
