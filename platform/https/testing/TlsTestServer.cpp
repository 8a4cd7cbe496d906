#include "platform/https/testing/TlsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace orvane::https::testing {

namespace {

EVP_PKEY* newKey() {
    return EVP_EC_gen("P-256");
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `name`, signed by `issuerKey` (itself when `issuer` is null).
X509* newCertificate(EVP_PKEY* key, const char* name, X509* issuer, EVP_PKEY* issuerKey,
                     bool authority, long serial) {
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : subject);
    X509* signer = issuer != nullptr ? issuer : certificate;
    if (authority) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    }
    X509_sign(certificate, issuerKey, EVP_sha256());
    return certificate;
}

bool readUntil(SSL* ssl, std::string& data, std::size_t wanted) {
    char buffer[4096];
    while (data.size() < wanted) {
        const int got = SSL_read(ssl, buffer, sizeof(buffer));
        if (got <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& folder, bool trusted) {
    EVP_PKEY* caKey = newKey();
    X509* ca = newCertificate(caKey, "Orvane Test Authority", nullptr, caKey, true, 1);
    caPath = folder + "/test-ca.pem";
    FILE* file = std::fopen(caPath.c_str(), "w");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + caPath);
    }
    PEM_write_X509(file, ca);
    std::fclose(file);

    EVP_PKEY* otherKey = trusted ? nullptr : newKey();
    X509* other = trusted
                      ? nullptr
                      : newCertificate(otherKey, "Unknown Authority", nullptr, otherKey, true, 2);
    EVP_PKEY* serverKey = newKey();
    X509* server = newCertificate(serverKey, "127.0.0.1", trusted ? ca : other,
                                  trusted ? caKey : otherKey, false, 3);

    SSL_CTX* ssl = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ssl, server);
    SSL_CTX_use_PrivateKey(ssl, serverKey);
    context = ssl;
    X509_free(server);
    EVP_PKEY_free(serverKey);
    X509_free(other);
    EVP_PKEY_free(otherKey);
    X509_free(ca);
    EVP_PKEY_free(caKey);

    listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listenSocket, 8) != 0 ||
        getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    listenPort = ntohs(address.sin_port);
    thread = std::thread([this] { serve(); });
}

TlsTestServer::~TlsTestServer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    shutdown(listenSocket, SHUT_RDWR);
    thread.join();
    close(listenSocket);
    SSL_CTX_free(static_cast<SSL_CTX*>(context));
}

std::string TlsTestServer::hostAndPort() const {
    return "127.0.0.1:" + std::to_string(listenPort);
}

void TlsTestServer::setStatus(int value) {
    std::lock_guard<std::mutex> lock(mutex);
    status = value;
}

void TlsTestServer::setStall(bool value) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stall = value;
    }
    changed.notify_all();
}

std::vector<TlsTestServer::Request> TlsTestServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

bool TlsTestServer::awaitRequests(std::size_t count) const {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(1),
                            [&] { return received.size() >= count; });
}

void TlsTestServer::serve() {
    // A client that gave up must not end the test program with SIGPIPE: the write fails.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        pollfd waiting{listenSocket, POLLIN, 0};
        if (poll(&waiting, 1, -1) < 0) {
            continue;
        }
        const int client = accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;  // shut down
        }
        answer(client);
        close(client);
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) {
            return;
        }
    }
}

void TlsTestServer::answer(int client) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context));
    SSL_set_fd(ssl, client);
    std::string data;
    if (SSL_accept(ssl) == 1 && readUntil(ssl, data, 1)) {
        std::size_t end = data.find("\r\n\r\n");
        while (end == std::string::npos && readUntil(ssl, data, data.size() + 1)) {
            end = data.find("\r\n\r\n");
        }
        Request request;
        if (end != std::string::npos) {
            const std::string head = data.substr(0, end);
            request.requestLine = head.substr(0, head.find("\r\n"));
            request.headers = head;
            std::size_t length = 0;
            const std::size_t at = head.find("Content-Length: ");
            if (at != std::string::npos) {
                length = std::stoul(head.substr(at + 16));
            }
            readUntil(ssl, data, end + 4 + length);
            request.body = data.substr(end + 4, length);
        }
        int answerStatus = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            received.push_back(request);
            changed.notify_all();
            changed.wait(lock, [&] { return !stall || stopping; });
            answerStatus = stopping ? 0 : status;
        }
        if (answerStatus != 0) {
            const std::string response =
                "HTTP/1.1 " + std::to_string(answerStatus) +
                " Test\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            SSL_write(ssl, response.data(), static_cast<int>(response.size()));
            SSL_shutdown(ssl);
        }
    }
    SSL_free(ssl);
}

}  // namespace orvane::https::testing
