# shellcheck shell=bash disable=SC2154
# Sourced by the Ansible tests, after they set source_dir and work (a private
# directory): skip and fail, the Python that ansible-core runs on, and the
# collection quorvane.velmora built from the source tree and installed into
# $work/collections, as an administrator installs it.
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

command -v ansible-galaxy >/dev/null || skip "ansible-galaxy is not installed (Debian package ansible-core)"
# Nothing compiled is left beside the modules in the source tree.
export PYTHONDONTWRITEBYTECODE=1
# Only the installed copy is found, never one in a home directory.
export ANSIBLE_COLLECTIONS_PATH=$work/collections
export ANSIBLE_LOCAL_TEMP=$work/ansible-local ANSIBLE_REMOTE_TEMP=$work/ansible-remote
export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=False

# ansible-core's own interpreter (its commands' #! line), which has the
# ansible packages that the modules import.
read -r ansible_python ansible_python_arg < <(sed -n '1s/^#! *//p' "$(command -v ansible-galaxy)")
[[ $ansible_python == */env ]] && ansible_python=$(command -v "$ansible_python_arg")

collection_source=$source_dir/ansible/collections/ansible_collections/quorvane/velmora
collection=$work/collections/ansible_collections/quorvane/velmora
install_collection() {
  if ! { ansible-galaxy collection build "$collection_source" --output-path "$work/dist" &&
         ansible-galaxy collection install --offline -p "$work/collections" "$work"/dist/quorvane-velmora-*.tar.gz
       } >"$work/galaxy.out" 2>&1; then
    cat "$work/galaxy.out"
    fail "the collection does not build and install"
  fi
  [[ -f $collection/plugins/modules/settings.py && -f $collection/plugins/module_utils/settings_tool.py ]] ||
    { find "$work/collections"; fail "the installed collection lacks its modules"; }
}
