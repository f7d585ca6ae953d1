// Console helper of the Windows host's tests, run under wine. It writes UTF-8 lines to its standard
// output.
//   host_probe resources <program>   the program's version block, icon group 101 and manifest
//   host_probe launch [--console] [--debug] [--stdout-file <path>] <command line>
//       starts a program from a command line given as hex UTF-16 code units (so that any text,
//       an unpaired surrogate too, reaches it unchanged), waits for it and writes its exit code;
//       --console first gives the helper a console of its own, which the program may attach to,
//       and writes what that console shows afterwards; --stdout-file hands the program a file as
//       its standard output and writes that file's lines afterwards; --debug runs it under the
//       helper as its debugger.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

HANDLE g_output = INVALID_HANDLE_VALUE;

void Write(const std::string& line) {
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(g_output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring FromHex(const std::wstring& hex) {
    std::wstring text;
    for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
        text += static_cast<wchar_t>(std::wcstoul(hex.substr(i, 4).c_str(), nullptr, 16));
    }
    return text;
}

int Resources(const std::wstring& program) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, block.data())) {
        Write("version none");
    } else {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
            char line[128];
            std::snprintf(line, sizeof(line), "fixed file=%u.%u.%u.%u product=%u.%u.%u.%u",
                          unsigned(HIWORD(fixed->dwFileVersionMS)), unsigned(LOWORD(fixed->dwFileVersionMS)),
                          unsigned(HIWORD(fixed->dwFileVersionLS)), unsigned(LOWORD(fixed->dwFileVersionLS)),
                          unsigned(HIWORD(fixed->dwProductVersionMS)), unsigned(LOWORD(fixed->dwProductVersionMS)),
                          unsigned(HIWORD(fixed->dwProductVersionLS)), unsigned(LOWORD(fixed->dwProductVersionLS)));
            Write(line);
        }
        struct Translation {
            WORD language;
            WORD code_page;
        }* translations = nullptr;
        if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) &&
            length >= sizeof(Translation)) {
            wchar_t prefix[64];
            std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language, translations->code_page);
            Write("translation " + Utf8(prefix));
            for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                                       L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
                wchar_t* value = nullptr;
                UINT value_length = 0;
                if (VerQueryValueW(block.data(), (std::wstring(prefix) + key).c_str(), reinterpret_cast<void**>(&value),
                                   &value_length)) {
                    Write("string " + Utf8(key) + "=" + Utf8(value));
                }
            }
        }
    }

    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        Write("load failed");
        return 1;
    }
    Write(std::string("icon-group-101=") +
          (FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)) != nullptr ? "1" : "0"));
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (manifest == nullptr) {
        Write("manifest none");
    } else {
        const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
        Write("manifest-begin");
        Write(std::string(text, SizeofResource(module, manifest)));
        Write("manifest-end");
    }
    FreeLibrary(module);
    return 0;
}

std::vector<std::string> ConsoleLines() {
    std::vector<std::string> lines;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) {
        lines.push_back("(unreadable console)");
        return lines;
    }
    std::wstring row(info.dwSize.X, L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y && y < info.dwSize.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, row.data(), info.dwSize.X, COORD{0, y}, &read);
        std::wstring text = row.substr(0, read);
        while (!text.empty() && text.back() == L' ') text.pop_back();
        if (!text.empty()) lines.push_back(Utf8(text));
    }
    CloseHandle(console);
    return lines;
}

// Lets the debugged program run to its end, passing its exceptions back to it.
void RunDebugger(DWORD process_id) {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 1000)) {
            if (GetTickCount64() > deadline) break;
            continue;
        }
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile) {
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile) {
            CloseHandle(event.u.LoadDll.hFile);
        } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
                   event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
            status = DBG_EXCEPTION_NOT_HANDLED;
        }
        const bool ended = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT && event.dwProcessId == process_id;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (ended) break;
    }
}

int Launch(int argc, wchar_t** argv) {
    bool console = false;
    bool debug = false;
    std::wstring stdout_file;
    int i = 2;
    for (; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--console") == 0) {
            console = true;
        } else if (std::wcscmp(argv[i], L"--debug") == 0) {
            debug = true;
        } else if (std::wcscmp(argv[i], L"--stdout-file") == 0 && i + 1 < argc) {
            stdout_file = argv[++i];
        } else {
            break;
        }
    }
    if (i >= argc) return 2;
    std::wstring command_line = FromHex(argv[i]);

    FreeConsole();
    if (console && !AllocConsole()) Write("alloc-console failed");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    BOOL inherit = FALSE;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!stdout_file.empty()) {
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, TRUE};
        file = CreateFileW(stdout_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = file;
        startup.hStdError = nullptr;
        inherit = TRUE;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, inherit, debug ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr,
                        nullptr, &startup, &process)) {
        Write("create-process failed " + std::to_string(GetLastError()));
        return 1;
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (debug) RunDebugger(process.dwProcessId);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        Write("timeout");
    }
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    Write("exit=" + std::to_string(exit_code));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    if (console) {
        for (const std::string& line : ConsoleLines()) Write("console: " + line);
    }
    if (!stdout_file.empty()) {
        if (FILE* in = _wfopen(stdout_file.c_str(), L"rb")) {
            char buffer[1024];
            while (std::fgets(buffer, sizeof(buffer), in)) {
                std::string line(buffer);
                while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
                Write("stdout-file: " + line);
            }
            std::fclose(in);
        }
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    g_output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc >= 3 && std::wcscmp(argv[1], L"resources") == 0) return Resources(argv[2]);
    if (argc >= 3 && std::wcscmp(argv[1], L"launch") == 0) return Launch(argc, argv);
    Write("usage: host_probe resources <program> | launch [--console] [--stdout-file <path>] <hex command line>");
    return 2;
}
