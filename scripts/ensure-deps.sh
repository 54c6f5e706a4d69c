# Sourced by ./test and ./run: installs what a fresh Debian machine lacks.
qv_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgtest-dev libgmock-dev
             libbenchmark-dev fonts-liberation fonts-dejavu-core libx11-dev
             xvfb xdotool x11-apps imagemagick desktop-file-utils dpkg-dev
             groff-base ansible-core openssh-server acl attr
             python3-voluptuous python3-pycodestyle yamllint python3-venv
             dbus-daemon at-spi2-core python3-pyatspi)
qv_missing=()
for p in "${qv_packages[@]}" ${QV_EXTRA_PACKAGES:-}; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || qv_missing+=("$p")
done
if ((${#qv_missing[@]})); then
  echo "Installing: ${qv_missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages; run as root or install them: ${qv_missing[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${qv_missing[@]}" >/dev/null
fi
