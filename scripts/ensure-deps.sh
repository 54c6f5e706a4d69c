# Sourced by ./run and ./test: installs what a fresh Debian machine lacks.
#
#   source scripts/ensure-deps.sh run    what building and starting the editor needs
#   source scripts/ensure-deps.sh test   that, and what the tests, the benchmarks
#                                        and the package checks need
#
# QV_EXTRA_PACKAGES names more packages to install with them.

# Building: the compiler, CMake, the toolkit and the X headers the layer uses.
# Running: the toolkit's X and Wayland platform plugins and the fonts the
# layer asks for.
qv_run_packages=(cmake ninja-build g++ qt6-base-dev libx11-dev
                 qt6-qpa-plugins qt6-wayland fonts-liberation)

# Testing: GoogleTest and Google Benchmark; a second font family; Xvfb,
# xdotool, screenshots, a window manager, the X property tools and a desktop
# theme for the end-to-end tests; weston for the Wayland session; the accessibility bus and its Python client; the manual pages'
# renderer; ACLs and extended attributes for the file-safety tests; Ansible
# over SSH for the fleet test, and the collection's sanity checks; the
# desktop entry, MIME and package checks (dpkg-shlibdeps, lintian,
# AppStream); strace, for what the command line's writes do to the disk; the X
# damage extension's client library, with which a benchmark sees a program
# paint its first window.
qv_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
                  xvfb xdotool x11-apps x11-utils imagemagick openbox qt6ct weston
                  dbus-daemon at-spi2-core python3-pyatspi
                  groff-base acl attr ansible-core openssh-server
                  python3-voluptuous python3-pycodestyle yamllint python3-venv
                  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin
                  dpkg-dev lintian appstream strace libxdamage-dev)

case ${1:-test} in
  run) qv_packages=("${qv_run_packages[@]}") ;;
  test) qv_packages=("${qv_run_packages[@]}" "${qv_test_packages[@]}") ;;
  *) echo "ensure-deps.sh: unknown package set ${1}; run or test" >&2; exit 2 ;;
esac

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
unset qv_run_packages qv_test_packages qv_packages qv_missing
