# Include roots by layer, so that an include against the layering (app -> scenes -> game ->
# platform, never back) does not compile. Every project include names its path from the
# repository root ("game/state/Data.h"); instead of the root, a layer's targets get a folder of
# the build tree holding links to its own layer's source folder and those of the layers below.
# A platform file that includes a game header then fails with "No such file".
#
# Only the layers are held here, not each folder's narrower list in docs/include-rules.txt:
# a header is looked up through the include roots of the file being compiled, so a folder's
# root would have to hold everything its allowed headers include in turn, which for nearly
# every folder is its whole layer and those below. tests/structure checks the narrower lists.
set(KC_LAYER_INCLUDE_DIR ${PROJECT_BINARY_DIR}/layer-includes)

# kc_layer_root(LAYER FOLDERS...): the include root of LAYER, linking each source FOLDER.
function(kc_layer_root layer)
  set(root ${KC_LAYER_INCLUDE_DIR}/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

kc_layer_root(platform platform)
kc_layer_root(game platform game)
kc_layer_root(scenes platform game scenes)

# kc_layer_includes(TARGET LAYER): TARGET and what links it include from LAYER's root.
function(kc_layer_includes target layer)
  target_include_directories(${target} PUBLIC ${KC_LAYER_INCLUDE_DIR}/${layer})
endfunction()
