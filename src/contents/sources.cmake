# contents: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
