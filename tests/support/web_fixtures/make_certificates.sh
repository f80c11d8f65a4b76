#!/usr/bin/env bash
# How the certificates of the web picture tests were made, once; they are committed, and this is
# not run by the tests. A test authority (its key thrown away) signs the certificate of the
# server the tests trust for the length of their run; the certificate of the server the system
# must refuse signs itself. Both name 127.0.0.1 and localhost, for servers on the loopback
# address only, and last a hundred years.
# usage: make_certificates.sh   (in this folder; overwrites the certificates and keys)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

names="subjectAltName=DNS:127.0.0.1,IP:127.0.0.1,DNS:localhost"
server_extensions="basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
$names"

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 \
    -subj "/CN=CouponPaste test authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$scratch/authority.key" -out test_authority.pem

openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=127.0.0.1" \
    -keyout trusted_server.key -out "$scratch/trusted.csr"
printf '%s\n' "$server_extensions" >"$scratch/server.ext"
openssl x509 -req -in "$scratch/trusted.csr" -CA test_authority.pem -CAkey "$scratch/authority.key" \
    -CAserial "$scratch/authority.srl" -CAcreateserial -sha256 -days 36500 -extfile "$scratch/server.ext" -out trusted_server.pem

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 -subj "/CN=127.0.0.1" \
    -addext "basicConstraints=critical,CA:FALSE" -addext "extendedKeyUsage=serverAuth" \
    -addext "$names" -keyout untrusted_server.key -out untrusted_server.pem
