// The web that the picture download tests reach, on the loopback address only: the servers
// run_with_web_servers.sh starts beside a test program (web_server.py says what each path
// answers), as the program's environment names them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace cp::test {

class LoopbackWeb {
  public:
    // Read from the environment.
    LoopbackWeb();

    // The servers run: the program was started by run_with_web_servers.sh.
    bool running() const { return running_; }

    // A path's whole address on the plain http server, on the https server whose certificate
    // the system refuses, on the https server the test authority vouches for, and on a port
    // where nothing listens.
    std::string http(const std::string& path) const;
    std::string untrusted(const std::string& path) const;
    std::string trusted(const std::string& path) const;
    std::string closed(const std::string& path) const;

    // The file the servers give for /files/NAME (NAME percent-encoded as an address holds it);
    // false where it could not be written.
    bool serve(const std::wstring& name, const std::string& bytes) const;
    // The paths asked for so far, in order, each with the server's name and the User-Agent
    // sent: "SERVER\tPATH\tAGENT".
    std::vector<std::string> requests() const;
    // Whether a path whose beginning is this was asked for.
    bool wasAsked(const std::string& pathStart) const;

    // The test authority's certificate, DER.
    const std::string& authority() const { return authority_; }

  private:
    bool running_ = false;
    std::string httpPort_, untrustedPort_, trustedPort_, closedPort_;
    std::wstring root_;
    std::string authority_;
};

// The test authority trusted by the current user's system for as long as this lives: put into
// the user's root store, and taken out again. The first test of a program that needs it makes
// it, before any secure connection of the process (the system reads its roots once). Under
// Wine, where the tests run, no one is asked; Windows asks the user before it trusts a root.
class TrustedTestAuthority {
  public:
    explicit TrustedTestAuthority(const std::string& certificate);
    ~TrustedTestAuthority();
    TrustedTestAuthority(const TrustedTestAuthority&) = delete;
    TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

    bool added() const { return added_; }

  private:
    std::string certificate_;
    bool added_ = false;
};

}  // namespace cp::test
