// Test tool, run under wine:
//   resources <file>      prints the version block, the manifest and whether icon 101 is there
//   launch [options] <program> [arguments...]
//                         starts the program with these arguments ("--lone-surrogate" becomes an
//                         argument holding a lone UTF-16 surrogate), waits and prints its exit code
//     --theme=0|1|absent  first sets or removes the user's AppsUseLightTheme value
//     --mode=attach       (default) this tool has a console, the program starts detached from it
//                         with no standard handles
//     --mode=inherit      the same, but the program is not detached (wine then gives it the console)
//     --mode=pipe         as attach, with the program's standard output and error going to a pipe
//                         that is printed afterwards
//     --mode=none         neither this tool nor the program has a console
//     --mode=debugger     as none, with this tool as the program's debugger
#include <windows.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

// Taken relative to HKEY_CURRENT_USER, so SetTheme changes the setting of the current user alone
// and needs no administrator rights.
constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Converts in two passes: the first call, given no buffer, returns the byte count, the second
// fills a string of that size. The length is passed explicitly, so no terminator is counted. Empty
// text returns early because WideCharToMultiByte fails on a length of zero.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

// Quotes an argument the way CommandLineToArgvW splits it back.
std::wstring Quote(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
        } else if (c == L'"') {
            // Backslashes are special only in front of a quote: there each is doubled, and one
            // more escapes the quote itself. One backslash and a quote thus become three
            // backslashes and a quote.
            quoted.append(backslashes * 2 + 1, L'\\');
            quoted += c;
            backslashes = 0;
        } else {
            // The run turned out not to precede a quote, so the backslashes held back are written
            // once each.
            quoted.append(backslashes, L'\\');
            quoted += c;
            backslashes = 0;
        }
    }
    // A run at the end stands before the closing quote, so it is doubled to keep that quote from
    // being escaped.
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

// Returns 1 when the version block, its translation or the loaded file is not to be had; a missing
// string, icon or manifest is only printed as missing and the result stays 0.
int Resources(const wchar_t* file) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, block.data())) {
        printf("no version block\n");
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // VerQueryValueW hands back pointers into block, here and below, so they need no freeing but
    // are good only while block lives.
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
        // Each 32-bit half packs two 16-bit numbers: 0x00010002 and 0x00030004 print as 1,2,3,4.
        printf("FileVersion numbers: %u,%u,%u,%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
               HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
        printf("ProductVersion numbers: %u,%u,%u,%u\n", HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
               HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
        printf("FileType: %s\n", fixed->dwFileType == VFT_APP ? "application" : "other");
    }
    // One entry of the translation table. Only the first entry is used, and the length check below
    // makes sure that it exists.
    struct Translation {
        WORD language;
        WORD code_page;
    }* translation = nullptr;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation)) {
        printf("no translation\n");
        return 1;
    }
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                                L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t path[128];
        // The string table is named by eight hex digits, language first: 0x0409 with 0x04b0 gives
        // \StringFileInfo\040904b0\CompanyName.
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->code_page, name);
        wchar_t* value = nullptr;
        if (VerQueryValueW(block.data(), path, reinterpret_cast<void**>(&value), &length) && value != nullptr) {
            printf("%s: %s\n", Utf8(name).c_str(), Utf8(value).c_str());
        } else {
            printf("%s: (missing)\n", Utf8(name).c_str());
        }
    }

    // Mapped as data: none of the file's code runs, and the imports are not loaded.
    HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        printf("cannot load resources\n");
        return 1;
    }
    printf("icon group 101: %s\n", FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON) ? "present" : "missing");
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    if (manifest == nullptr) {
        printf("manifest 1: missing\n");
    } else {
        const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
        // Resource data has no terminating zero, so the precision limits the output to the
        // resource's size. The text lies inside the module and must be printed before FreeLibrary.
        printf("manifest 1:\n%.*s\n", static_cast<int>(SizeofResource(module, manifest)), text);
    }
    FreeLibrary(module);
    return 0;
}

// "absent" deletes the value but leaves its key; "0" stores 0 and other text stores 1.
void SetTheme(const std::wstring& theme) {
    if (theme == L"absent") {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme");
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        DWORD light = theme == L"0" ? 0 : 1;
        RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&light), sizeof(light));
        RegCloseKey(key);
    }
}

bool HaveConsole() {
    // CONOUT$ names the screen buffer of the attached console even when the standard handles point
    // elsewhere, so redirection of this tool does not change the answer.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    CloseHandle(console);
    return true;
}

// A process that wine starts from a pipe has a console of sorts without a screen buffer: replace it.
void EnsureConsole() {
    if (HaveConsole()) return;
    // A process can have only one console, and AllocConsole fails while one is attached.
    FreeConsole();
    AllocConsole();
}

// Runs the debuggee until it ends.
void Debug() {
    // The debuggee stands still at each event until ContinueDebugEvent answers it. Windows
    // delivers the events only to the thread that created the process, so this has to run on the
    // thread of Launch.
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE)) return;
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case EXCEPTION_DEBUG_EVENT:
            // Breakpoints, such as the one raised at the start of a debugged process, are
            // swallowed. Other exceptions go back to the program's own handlers, as they would
            // without a debugger.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger owns this file handle, and the one in the DLL event below, and has to
            // close it.
            if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
            break;
        }
        // The exit event is answered too before the loop ends, since Launch then waits for the
        // process to finish.
        bool done = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (done) return;
    }
}

// Returns 0 once the program has run, whatever its exit code, which is only printed; 2 means that
// it was not started.
int Launch(int argc, wchar_t** argv) {
    std::wstring mode = L"attach";
    int i = 2;
    // Options end at the first argument without a leading "--", which is the program; what follows
    // belongs to the program. A theme is stored as soon as its option is read.
    for (; i < argc && wcsncmp(argv[i], L"--", 2) == 0; ++i) {
        std::wstring option = argv[i];
        if (option.rfind(L"--mode=", 0) == 0) {
            mode = option.substr(7);
        } else if (option.rfind(L"--theme=", 0) == 0) {
            SetTheme(option.substr(8));
        } else {
            printf("unknown option %s\n", Utf8(option).c_str());
            return 2;
        }
    }
    if (i >= argc) return 2;
    std::wstring program = argv[i++];
    std::wstring command_line = Quote(program);
    for (; i < argc; ++i) {
        std::wstring argument = argv[i];
        // 0xD800 is a high surrogate with no low one after it, so the argument is not valid
        // UTF-16. The z ends the hex escape, as it is no hex digit.
        command_line += L" " + (argument == L"--lone-surrogate" ? std::wstring(L"a\xD800z") : Quote(argument));
    }

    const bool pipe = mode == L"pipe", debugger = mode == L"debugger";
    if (mode == L"none" || debugger) {
        FreeConsole();
    } else if (mode == L"attach" || mode == L"inherit" || pipe) {
        EnsureConsole();  // before any inheritable handle exists: the console host would keep it
    } else {
        printf("unknown mode %s\n", Utf8(mode).c_str());
        return 2;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;  // no standard handles unless piped
    // DETACHED_PROCESS keeps the program from inheriting this tool's console, so that it starts
    // without one.
    DWORD flags = mode == L"inherit" ? 0 : DETACHED_PROCESS;
    if (debugger) flags |= DEBUG_ONLY_THIS_PROCESS;
    HANDLE read_end = nullptr, write_end = nullptr;
    if (pipe) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        CreatePipe(&read_end, &write_end, &inherit, 1 << 16);
        // Both ends were created inheritable; the program is to get the write end only.
        SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
        startup.hStdOutput = write_end;
        startup.hStdError = write_end;
    }

    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the mutable data(). Handle inheritance
    // must be on for the pipe to reach the program.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup,
                        &process)) {
        printf("cannot start the program: error %lu\n", GetLastError());
        return 2;
    }
    if (debugger) Debug();
    std::string output;
    if (pipe) {
        // While this copy of the write end is open, ReadFile would not report the end of the pipe
        // and the loop below would hang.
        CloseHandle(write_end);
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(read_end, buffer, sizeof(buffer), &read, nullptr) && read > 0) output.append(buffer, read);
        CloseHandle(read_end);
    }
    // Comes after the pipe is drained: a program blocked on a full pipe would never end if the
    // wait came first.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (pipe) {
        size_t start = 0;
        // Prints one prefixed line per line of output: "a\r\nb" gives "pipe: a" and "pipe: b". A
        // final newline adds no empty line.
        while (start < output.size()) {
            size_t end = output.find('\n', start);
            if (end == std::string::npos) end = output.size();
            std::string line = output.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            printf("pipe: %s\n", line.c_str());
            start = end + 1;
        }
    }
    printf("exit code: %lu\n", code);
    fflush(stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && wcscmp(argv[1], L"resources") == 0) return Resources(argv[2]);
    if (argc >= 3 && wcscmp(argv[1], L"launch") == 0) return Launch(argc, argv);
    fprintf(stderr, "usage: resources <file> | launch [options] <program> [arguments...]\n");
    return 2;
}
