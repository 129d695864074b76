#!/usr/bin/env bash
# Makes the certificates of the test peers in FOLDER:
#   ca.pem, ca.key                 a test CA
#   server.pem, server.key         signed by the CA for localhost and 127.0.0.1
#   wrongname.pem, wrongname.key   signed by the CA for another host name
#   selfsigned.pem, selfsigned.key for localhost and 127.0.0.1, signed by nobody trusted
set -euo pipefail
folder="$1"
mkdir -p "$folder"
cd "$folder"

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

leaf() {  # name, subjectAltName
  key "$1.key"
  openssl req -new -key "$1.key" -subj "/CN=$1" -out "$1.csr"
  printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' "$2" > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -set_serial "0x$(openssl rand -hex 8)" \
    -days 2 -extfile "$1.ext" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr" "$1.ext"
}

key ca.key
openssl req -x509 -new -key ca.key -subj "/CN=Workbench test CA" -days 2 -out ca.pem \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"

leaf server "DNS:localhost,IP:127.0.0.1"
leaf wrongname "DNS:other.invalid"

key selfsigned.key
openssl req -x509 -new -key selfsigned.key -subj "/CN=localhost" -days 2 -out selfsigned.pem \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"
