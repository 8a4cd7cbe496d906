<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="8" valueType="int"/>
  </filter>
  <filter name="OrlenLensVignette"/>
  <group name="general">
    <key name="name" type="string" value="Wet Plate 1"/>
    <key name="tags" type="string_array">
      <string value="Wet Plate"/>
    </key>
  </group>
</Marlow2_preset>
