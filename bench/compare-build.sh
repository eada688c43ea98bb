# Sourced by the compare scripts: builds one target twice, from this checkout (in build/) and from a
# copy of another revision's tree (under build-compare/), into which the caller first puts the
# measuring source of this checkout so that both sides run the same measurement.
#
#     compare_build REVISION WORKNAME TARGET PREPARE
#
# PREPARE names a shell function, called with the copy's source folder. Sets root, sha, work (the
# copy's folder, build-compare/WORKNAME with the revision's short hash in place of %s), new and old
# (the two built binaries).
compare_build() {
    root=$(git rev-parse --show-toplevel)
    sha=$(git -C "$root" rev-parse --short "$1")
    work="$root/build-compare/$(printf "$2" "$sha")"
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"

    # This checkout.
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release $launcher > /dev/null
    cmake --build "$root/build" --target "$3" > /dev/null
    new="$root/build/bin/$3"

    # The other revision.
    old="$work/build/bin/$3"
    rm -rf "$work/src"
    mkdir -p "$work/src"
    git -C "$root" archive "$sha" | tar -x -C "$work/src"
    "$4" "$work/src"
    CCACHE_BASEDIR="$work/src" cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release $launcher > /dev/null
    CCACHE_BASEDIR="$work/src" cmake --build "$work/build" --target "$3" > /dev/null
}
