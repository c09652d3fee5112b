# The Debian package of the program (scripts/package builds it with
# `cpack -G DEB` from a Release tree): what `cmake --install` lays out under
# /usr, the copyright and changelog Debian asks for, and the control fields.
# The desktop, MIME and icon caches are refreshed by the triggers that
# desktop-file-utils, shared-mime-info and hicolor-icon-theme hold on the
# folders the files go to, so the package needs no scripts of its own.
set(KESTRUN_MAINTAINER "Seed a9180fcb maintainers <maintainers@users.noreply.c-seed-a9180fcb.example>")

set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kestrun)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${package_doc_dir})
# A native package's changelog, dated from SOURCE_DATE_EPOCH when it is set
# so the same sources give the same package.
string(TIMESTAMP KESTRUN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
kestrun_compressed(compressed_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
install(FILES ${compressed_changelog} DESTINATION ${package_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTRUN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "purchase planner for the Japanese Numbers 4 lottery")
set(CPACK_PACKAGE_DESCRIPTION [=[
Kestrun helps players of the Japanese four-digit lottery Numbers 4
(ナンバーズ4). It builds a purchase plan from a digit grid, thins the patterns
with reduction options and extracts lines at random or around axis digits;
judges the plan against a draw's winning number and prizes; keeps,
downloads and analyses the history of past draws; predicts digits and
patterns; prints the lines onto mark sheets and writes text reports. Plans
are saved as .krn files. Its interface is Japanese. kestrun-cli does the
same plan, database, analysis and prediction commands for scripts.

ナンバーズ4 の購入を手助けするデスクトップアプリケーションです。桁ごとに数字を
選んでパターンを作成し、削減オプションで絞り込み、ランダムまたは軸数字で口数を
抽出します。当選番号と賞金で結果を判定し、過去の抽選結果を保存・ダウンロード・
分析して数字とパターンを予想し、買い目をマークシートに印刷できます。]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linked libraries do not pull in: libcurl, which the downloads load
# only when they run (dpkg-shlibdeps cannot see it); Qt's window-system
# plugins (libqt6gui6 only recommends them, and the program cannot open a
# window without them); the Japanese glyphs of every text, and the metric
# twin of Arial that the mark sheets' index texts are measured in. Qt's own
# Japanese texts for the standard dialogs are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, qt6-qpa-plugins, fonts-noto-cjk, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
